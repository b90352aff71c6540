// A level file read by the game's own reader, turned into the solver's grid and the designer's remarks.
#include "lecture.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <fstream>
#include <iterator>
#include <map>
#include <utility>

#include "niveau.h"
#include "reglesdujeu.h"

namespace {

// Characters of a line quoted in a remark.
const size_t LONGUEUR_APERCU = 40;

// What the remarks need of the text of a line: its start to quote it, and hints of what the designer meant.
struct TexteLigne {
  std::string debut;           // the first LONGUEUR_APERCU + 1 characters at most
  bool tabulation = false;     // a tab somewhere in the line
  bool blancsAccoles = false;  // two blanks in a row somewhere in the line
  bool commentaire = false;    // '#' first after white space, or nothing but white space
};

// Looks at a line one character at a time, so that no line is too long to look at.
class ExamenLigne {
 public:
  void Ajoute(char c) {
    if (m_texte.debut.size() <= LONGUEUR_APERCU) m_texte.debut += c;
    m_texte.tabulation |= c == '\t';
    m_texte.blancsAccoles |= c == ' ' && m_precedent == ' ';
    if (!m_premierVu && !std::isspace(static_cast<unsigned char>(c))) {
      m_premierVu = true;
      m_texte.commentaire = c == '#';
    }
    m_precedent = c;
  }

  TexteLigne Resultat() const {
    TexteLigne texte = m_texte;
    if (!m_premierVu) texte.commentaire = true;
    return texte;
  }

 private:
  TexteLigne m_texte;
  bool m_premierVu = false;  // a character other than white space has been seen
  char m_precedent = '\0';
};

using TextesDesLignes = std::map<unsigned long long, TexteLigne>;

// The text of every line of the file that a report names, by line number (1 for the first); false
// when the file cannot be opened. Lines end at line feeds, as for the game's reader.
bool LireTextes(const std::string& chemin, const std::vector<SignalementLigne>& signalements, TextesDesLignes* textes) {
  std::ifstream fichier(chemin, std::ios::binary);
  if (!fichier) return false;
  for (const SignalementLigne& signalement : signalements) textes->emplace(signalement.ligne, TexteLigne());
  unsigned long long numero = 1;
  auto voulue = textes->find(numero);
  ExamenLigne examen;
  for (auto c = std::istreambuf_iterator<char>(fichier); c != std::istreambuf_iterator<char>(); ++c) {
    if (*c != '\n') {
      if (voulue != textes->end()) examen.Ajoute(*c);
      continue;
    }
    if (voulue != textes->end()) voulue->second = examen.Resultat();
    examen = ExamenLigne();
    voulue = textes->find(++numero);
  }
  if (voulue != textes->end()) voulue->second = examen.Resultat();
  return true;
}

std::string Apercu(const TexteLigne& ligne) {
  std::string texte = ligne.debut.substr(0, LONGUEUR_APERCU);
  if (!texte.empty() && texte.back() == '\r') texte.pop_back();
  return "\"" + texte + (ligne.debut.size() > LONGUEUR_APERCU ? "...\"" : "\"");
}

struct NomObjet {
  int code;
  const char* nom;
  const char* avecArticle;
};

const NomObjet NOMS_OBJETS[] = {{CASE_BOITE, "boîte", "une boîte"},
                                {CASE_SORTIE, "sortie", "une sortie"},
                                {CASE_CLE, "clé", "une clé"},
                                {CASE_JETON, "diamant", "un diamant"},
                                {CASE_PIEGE, "piège", "un piège"}};
const NomObjet RIEN = {CASE_VIDE, "rien", "rien"};

const NomObjet& NomDuCode(int code) {
  for (const NomObjet& nom : NOMS_OBJETS) {
    if (nom.code == code) return nom;
  }
  return RIEN;
}

// "3 -2 1": a cell as the level file writes it.
std::string Coordonnees(const SignalementLigne& signalement) {
  return std::to_string(signalement.x) + " " + std::to_string(signalement.y) + " " + std::to_string(signalement.z);
}

std::string ChampsDeTrop(const SignalementLigne& signalement, const TexteLigne& ligne) {
  std::string texte =
      Apercu(ligne) + " : " + std::to_string(signalement.champs) + " champs là où le jeu attend exactement 7 entiers";
  if (ligne.tabulation) texte += " (une tabulation ne sépare pas les champs)";
  if (ligne.blancsAccoles) texte += " (deux blancs à la suite font un champ vide)";
  return texte + " : ignorée";
}

// A line that looks like a comment and still has seven fields of a known type always holds no number
// in its first field, so it is reported with the fields without a number.
std::string ValeursGardees(const SignalementLigne& signalement, const TexteLigne& ligne) {
  std::string texte =
      Apercu(ligne) + (ligne.commentaire ? " ressemble à un commentaire mais le jeu la lit comme une ligne de niveau"
                                         : " est lue par le jeu");
  texte += ", et le champ";
  for (unsigned int champ = 1; champ <= CHAMPS_PAR_LIGNE; ++champ) {
    if (signalement.champsSansNombre & (1u << (champ - 1))) texte += " " + std::to_string(champ);
  }
  return texte + ", sans nombre, garde à la place la valeur de la ligne précédente";
}

// The remark on a report, or nothing for a comment or a blank line that the game ignores as it should.
void Remarquer(const SignalementLigne& signalement, const TexteLigne& ligne, std::vector<Remarque>* remarques) {
  const int numero = static_cast<int>(std::min<unsigned long long>(signalement.ligne, INT_MAX));
  auto remarquer = [&](const std::string& texte) { remarques->push_back({numero, texte}); };
  switch (signalement.motif) {
    case MotifSignalement::NombreDeChamps:
      if (!ligne.commentaire) remarquer(ChampsDeTrop(signalement, ligne));
      break;
    case MotifSignalement::TypeInconnu:
      if (!ligne.commentaire) {
        remarquer("le type de ligne " + std::to_string(signalement.type) + " ne dit rien au jeu : ignorée");
      }
      break;
    case MotifSignalement::ChampsSansNombre: remarquer(ValeursGardees(signalement, ligne)); break;
    case MotifSignalement::HorsDeLaGrille:
      remarquer("la case " + Coordonnees(signalement) + " est hors de la grille (-100 à 99 sur chaque axe) : ignorée");
      break;
    case MotifSignalement::PlafondAtteint:
      remarquer("le jeu garde au plus " + std::to_string(signalement.plafond) + " objets de type " +
                NomDuCode(signalement.type).nom + " : celui-ci est ignoré");
      break;
    case MotifSignalement::CaseRecouverte:
      remarquer("la case " + Coordonnees(signalement) + " contient déjà " +
                NomDuCode(signalement.codeRecouvert).avecArticle + " : elle contient désormais " +
                NomDuCode(signalement.type).avecArticle);
      break;
  }
}

// The level's vectors hold the file's integers as floats; those past the range of int come back at its ends.
int EnEntier(float valeur) {
  const float limite = 2147483648.0f;  // 2^31, exactly a float
  if (valeur >= limite) return INT_MAX;
  if (valeur <= -limite) return INT_MIN;
  return static_cast<int>(valeur);
}

Vec3 EnVec3(const Vecteur3D& v) { return {EnEntier(v.x), EnEntier(v.y), EnEntier(v.z)}; }

std::vector<ObjetNiveau> Objets(const Niveau& jeu, unsigned int nombre,
                                Vecteur3D* (Niveau::*position)(unsigned int) const,
                                Vecteur3D* (Niveau::*pesenteur)(unsigned int) const) {
  std::vector<ObjetNiveau> objets;
  for (unsigned int i = 0; i < nombre; ++i) {
    objets.push_back({EnVec3(*(jeu.*position)(i)), EnVec3(*(jeu.*pesenteur)(i))});
  }
  return objets;
}

// Diamonds play no part in the rules: only their cells' codes are kept.
Grille GrilleDuJeu(const Niveau& jeu) {
  Grille grille;
  const unsigned int taille = TAILLE_GRILLE;
  for (unsigned int x = 0; x < taille; ++x) {
    for (unsigned int y = 0; y < taille; ++y) {
      for (unsigned int z = 0; z < taille; ++z) {
        const int code = jeu.GetGrille(x, y, z);
        if (code == CASE_VIDE) continue;
        grille.PoserCode({static_cast<int>(x), static_cast<int>(y), static_cast<int>(z)}, code);
      }
    }
  }
  grille.m_depart = EnVec3(*jeu.GetposBallon());
  grille.m_pesenteurDepart = EnVec3(*jeu.GetPesenteur());
  grille.m_directionDepart = EnVec3(*jeu.GetDirection());
  grille.m_cles = Objets(jeu, jeu.GetNombreCles(), &Niveau::GetCle, &Niveau::GetPesenteurCle);
  grille.m_pieges = Objets(jeu, jeu.GetNombrePieges(), &Niveau::GetPiege, &Niveau::GetPesenteurPiege);
  grille.m_sorties = Objets(jeu, jeu.GetNombreSorties(), &Niveau::GetSortie, &Niveau::GetPesenteurSortie);
  return grille;
}

}  // namespace

bool LireFichierNiveau(const std::string& chemin, NiveauLu* niveau) {
  Niveau jeu;
  std::vector<SignalementLigne> signalements;
  const Signaleur garder = [&signalements](const SignalementLigne& signalement) {
    signalements.push_back(signalement);
  };
  TextesDesLignes textes;
  if (!jeu.LireFichier(chemin, garder) || !LireTextes(chemin, signalements, &textes)) return false;
  NiveauLu lu;
  lu.grille = GrilleDuJeu(jeu);
  for (const SignalementLigne& signalement : signalements) {
    Remarquer(signalement, textes[signalement.ligne], &lu.remarques);
  }
  *niveau = std::move(lu);
  return true;
}

std::vector<Remarque> VerifierDepart(const Grille& grille) {
  std::vector<Remarque> remarques;
  const Vec3& g = grille.m_pesenteurDepart;
  const Vec3& d = grille.m_directionDepart;
  if (!EstVecteurDAxe(g)) remarques.push_back({0, "la pesenteur de départ n'est pas un vecteur unitaire d'un axe"});
  if (!EstVecteurDAxe(d)) remarques.push_back({0, "la direction de départ n'est pas un vecteur unitaire d'un axe"});
  if (EstVecteurDAxe(g) && EstVecteurDAxe(d) && !SontPerpendiculaires(g, d)) {
    remarques.push_back({0, "la pesenteur et la direction de départ ne sont pas perpendiculaires"});
  }
  if (EstVecteurDAxe(g) && !grille.EstBoite(grille.m_depart + g)) {
    remarques.push_back(
        {0, "le ballon ne part pas d'une boîte (départ " + EnCoordonneesFichier(grille.m_depart) + ")"});
  }
  return remarques;
}
