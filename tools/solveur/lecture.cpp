// The level-file rules of the game's reader, line by line, with a remark for every line it ignores.
#include "lecture.h"

#include <cctype>
#include <climits>
#include <fstream>
#include <iterator>
#include <sstream>
#include <utility>

namespace {

const int CHAMPS_PAR_LIGNE = 7;  // the type, x y z, then gx gy gz

const int TYPE_BOITE = 1;
const int TYPE_BALLON = 2;
const int TYPE_PESENTEUR = 3;
const int TYPE_DIRECTION = 4;

// How many objects of each kind the game keeps; later lines of that kind are dropped.
struct Capacite {
  int type;
  const char* nom;
  size_t maximum;
};
const Capacite CAPACITES[] = {{TYPE_BOITE, "box", 249}, {CODE_SORTIE, "exit", 3}, {CODE_CLE, "key", 5},
                              {CODE_JETON, "diamond", 10}, {CODE_PIEGE, "trap", 10}};

const Capacite* CapaciteDuType(int type) {
  for (const Capacite& capacite : CAPACITES) {
    if (capacite.type == type) return &capacite;
  }
  return nullptr;
}

// A field read the way strtol reads it: leading white space, an optional sign, the longest run of
// digits. False when there is no digit or the number is out of the range of int.
bool LireEntier(const std::string& champ, int* valeur) {
  size_t i = 0;
  while (i < champ.size() && std::isspace(static_cast<unsigned char>(champ[i]))) ++i;
  bool negatif = false;
  if (i < champ.size() && (champ[i] == '+' || champ[i] == '-')) negatif = champ[i++] == '-';
  long long grandeur = 0;
  bool chiffres = false;
  for (; i < champ.size() && champ[i] >= '0' && champ[i] <= '9'; ++i) {
    chiffres = true;
    if (grandeur <= static_cast<long long>(INT_MAX) + 1) grandeur = grandeur * 10 + (champ[i] - '0');
  }
  const long long signe = negatif ? -grandeur : grandeur;
  if (!chiffres || signe < INT_MIN || signe > INT_MAX) return false;
  *valeur = static_cast<int>(signe);
  return true;
}

// Fields cut at every single blank; a blank at the very end of the line makes no further field.
std::vector<std::string> Champs(const std::string& ligne) {
  std::vector<std::string> champs;
  std::string champ;
  for (char c : ligne) {
    if (c == ' ') {
      champs.push_back(champ);
      champ.clear();
    } else {
      champ += c;
    }
  }
  if (!champ.empty()) champs.push_back(champ);
  return champs;
}

bool EstCommentaireOuVide(const std::string& ligne) {
  for (char c : ligne) {
    if (c == '#') return true;
    if (!std::isspace(static_cast<unsigned char>(c))) return false;
  }
  return true;
}

std::string Apercu(const std::string& ligne) {
  const size_t longueur = 40;  // characters of the line quoted in a remark
  std::string texte = ligne.substr(0, longueur);
  if (!texte.empty() && texte.back() == '\r') texte.pop_back();
  return "\"" + texte + (ligne.size() > longueur ? "...\"" : "\"");
}

const char* NomDuCode(int code) {
  switch (code) {
    case CODE_BOITE: return "a box";
    case CODE_SORTIE: return "an exit";
    case CODE_CLE: return "a key";
    case CODE_JETON: return "a diamond";
    case CODE_PIEGE: return "a trap";
    default: return "nothing";
  }
}

// One pass over the lines, keeping what the game's reader keeps from one line to the next.
class Lecteur {
 public:
  NiveauLu Lire(const std::string& texte) {
    std::istringstream flux(texte);
    std::string ligne;
    while (std::getline(flux, ligne)) {
      ++m_numero;
      LireLigne(ligne);
    }
    return std::move(m_niveau);
  }

 private:
  void Remarquer(const std::string& texte) { m_niveau.remarques.push_back({m_numero, texte}); }

  // Until a field gives the type, every field is read as the type; then fields fill x y z gx gy gz.
  void LireLigne(const std::string& ligne) {
    const std::vector<std::string> champs = Champs(ligne);
    int type = 0;
    int compte = 0;
    std::vector<int> sansNombre;  // field numbers (1-based) that kept the previous line's value
    for (size_t i = 0; i < champs.size(); ++i) {
      if (type == 0) {
        ++compte;
        if (!LireEntier(champs[i], &type)) sansNombre.push_back(static_cast<int>(i) + 1);
      } else {
        if (compte >= 1 && compte <= 6 && !LireEntier(champs[i], &m_valeurs[compte])) {
          sansNombre.push_back(static_cast<int>(i) + 1);
        }
        ++compte;
      }
    }
    const bool commentaire = EstCommentaireOuVide(ligne);
    if (compte != CHAMPS_PAR_LIGNE) {
      if (!commentaire) RemarquerChamps(ligne, champs.size());
      return;
    }
    const bool typeConnu = type == TYPE_BALLON || type == TYPE_PESENTEUR || type == TYPE_DIRECTION ||
                           CapaciteDuType(type) != nullptr;
    if (!typeConnu) {
      if (!commentaire) Remarquer("line type " + std::to_string(type) + " means nothing to the game: ignored");
      return;
    }
    if (commentaire || !sansNombre.empty()) RemarquerValeursGardees(ligne, sansNombre, commentaire);
    Appliquer(type);
  }

  void RemarquerChamps(const std::string& ligne, size_t nombre) {
    std::string pourquoi = std::to_string(nombre) + " fields where the game needs exactly 7 integers";
    if (ligne.find('\t') != std::string::npos) pourquoi += " (a tab does not separate fields)";
    if (ligne.find("  ") != std::string::npos) pourquoi += " (two blanks in a row make an empty field)";
    Remarquer(Apercu(ligne) + ": " + pourquoi + ": ignored");
  }

  void RemarquerValeursGardees(const std::string& ligne, const std::vector<int>& sansNombre, bool commentaire) {
    std::string texte = Apercu(ligne) + (commentaire ? " looks like a comment but the game reads it as a level line"
                                                     : " is read by the game");
    if (!sansNombre.empty()) {
      texte += ", and field";
      for (int numero : sansNombre) texte += " " + std::to_string(numero);
      texte += " holding no number keeps the previous line's value instead";
    }
    Remarquer(texte);
  }

  Vec3 Position() const {
    return {m_valeurs[1] + DECALAGE_FICHIER, m_valeurs[2] + DECALAGE_FICHIER, m_valeurs[3] + DECALAGE_FICHIER};
  }
  Vec3 SansDecalage() const { return {m_valeurs[1], m_valeurs[2], m_valeurs[3]}; }
  Vec3 Pesenteur() const { return {m_valeurs[4], m_valeurs[5], m_valeurs[6]}; }

  void Appliquer(int type) {
    Grille& grille = m_niveau.grille;
    if (type == TYPE_PESENTEUR) {
      grille.m_pesenteurDepart = SansDecalage();
      return;
    }
    if (type == TYPE_DIRECTION) {
      grille.m_directionDepart = SansDecalage();
      return;
    }
    const Vec3 cellule = Position();
    if (!EstDansLaGrille(cellule)) {
      Remarquer("cell " + EnCoordonneesFichier(cellule) + " lies outside the grid (-100 to 99 on each axis): ignored");
      return;
    }
    if (type == TYPE_BALLON) {
      grille.m_depart = cellule;
      return;
    }
    const Capacite& capacite = *CapaciteDuType(type);
    std::vector<ObjetNiveau>* liste = ListeDuType(type);
    const size_t deja = liste != nullptr ? liste->size() : m_nombreBoites;
    if (deja >= capacite.maximum) {
      Remarquer(std::string("the game keeps at most ") + std::to_string(capacite.maximum) + " of kind " +
                capacite.nom + ": this one is ignored");
      return;
    }
    if (grille.Code(cellule) != CODE_VIDE) {
      Remarquer("cell " + EnCoordonneesFichier(cellule) + " already holds " + NomDuCode(grille.Code(cellule)) +
                ": from now on it holds " + NomDuCode(type));
    }
    if (liste != nullptr) liste->push_back({cellule, Pesenteur()});
    if (liste == nullptr && type == TYPE_BOITE) ++m_nombreBoites;
    grille.PoserCode(cellule, type);
  }

  // Diamonds are counted against their capacity but play no part in the rules.
  std::vector<ObjetNiveau>* ListeDuType(int type) {
    switch (type) {
      case CODE_CLE: return &m_niveau.grille.m_cles;
      case CODE_PIEGE: return &m_niveau.grille.m_pieges;
      case CODE_SORTIE: return &m_niveau.grille.m_sorties;
      case CODE_JETON: return &m_jetons;
      default: return nullptr;
    }
  }

  NiveauLu m_niveau;
  std::vector<ObjetNiveau> m_jetons;
  size_t m_nombreBoites = 0;
  int m_numero = 0;
  int m_valeurs[CHAMPS_PAR_LIGNE] = {};  // slot 1 = x ... 6 = gz, kept from one line to the next
};

bool EstUnitaire(const Vec3& v) { return NumeroAxe(v) >= 0; }

bool ProduitScalaireNul(const Vec3& a, const Vec3& b) { return a.x * b.x + a.y * b.y + a.z * b.z == 0; }

}  // namespace

NiveauLu LireTexteNiveau(const std::string& texte) { return Lecteur().Lire(texte); }

bool LireFichierNiveau(const std::string& chemin, NiveauLu* niveau) {
  std::ifstream fichier(chemin, std::ios::binary);
  if (!fichier) return false;
  const std::string texte((std::istreambuf_iterator<char>(fichier)), std::istreambuf_iterator<char>());
  *niveau = LireTexteNiveau(texte);
  return true;
}

std::vector<Remarque> VerifierDepart(const Grille& grille) {
  std::vector<Remarque> remarques;
  const Vec3& g = grille.m_pesenteurDepart;
  const Vec3& d = grille.m_directionDepart;
  if (!EstUnitaire(g)) remarques.push_back({0, "the start gravity is not an axis unit vector"});
  if (!EstUnitaire(d)) remarques.push_back({0, "the start direction is not an axis unit vector"});
  if (EstUnitaire(g) && EstUnitaire(d) && !ProduitScalaireNul(g, d)) {
    remarques.push_back({0, "the start gravity and direction are not perpendicular"});
  }
  if (EstUnitaire(g) && !grille.EstBoite(grille.m_depart + g)) {
    remarques.push_back({0, "the ball does not start on a box (start " + EnCoordonneesFichier(grille.m_depart) + ")"});
  }
  return remarques;
}
