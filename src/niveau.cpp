// Reading a level file into the grid and the object lists, the grid queries, and drawing the boxes.
#include "niveau.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <iterator>
#include <utility>
#include <vector>

#include "boite.h"
#include "entetes_gl.h"
#include "pages_vierges.h"
#include "sdlglutils.h"

namespace {

const char* const TEXTURE_BOITES = "data/textures/caisse/floor112.jpg";

// Value slots of a level line: 1 = x, 2 = y, 3 = z, 4 = gx, 5 = gy, 6 = gz (slot 0 is unused).
const unsigned int NOMBRE_VALEURS = 7;
// The field counter stops here, so that no line is long enough to make it wrap round to seven; below
// it, the reports give the exact count.
const unsigned int CHAMPS_AU_PLUS = UINT_MAX;
// Bytes read from the level file at a time.
const size_t TAILLE_LECTURE = 65536;

bool EstBlanc(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

bool EstChiffre(char c) { return c >= '0' && c <= '9'; }

// One field of a level line read as an int the way strtol reads it: leading white space, an optional
// sign, then the longest run of digits ("12ab" is 12). Fed one character at a time, so that no field
// is ever too long to read.
class LectureEntier {
 public:
  void Ajoute(char c) {
    if (m_terminee) return;
    if (!m_signeLu && !m_chiffresLus) {
      if (EstBlanc(c)) return;
      if (c == '+' || c == '-') {
        m_negatif = c == '-';
        m_signeLu = true;
        return;
      }
    }
    if (!EstChiffre(c)) {
      m_terminee = true;
      return;
    }
    m_chiffresLus = true;
    m_grandeur = std::min(m_grandeur * 10 + (c - '0'), AU_DELA_DES_INT);
  }

  // Writes the number into *cible when the field held one within the range of int; else leaves *cible
  // and answers false.
  bool Ecrire(int* cible) const {
    if (!m_chiffresLus) return false;
    const long long valeur = m_negatif ? -m_grandeur : m_grandeur;
    if (valeur < INT_MIN || valeur > INT_MAX) return false;
    *cible = static_cast<int>(valeur);
    return true;
  }

 private:
  // Past the magnitude of INT_MIN: where the magnitude stops growing, still out of range of int.
  static constexpr long long AU_DELA_DES_INT = static_cast<long long>(INT_MAX) + 2;
  bool m_signeLu = false;
  bool m_negatif = false;
  bool m_chiffresLus = false;
  bool m_terminee = false;   // a character that is not a digit ended the number
  long long m_grandeur = 0;  // magnitude of the digits read, held at AU_DELA_DES_INT
};

// The list of one kind of object of a level, with its capacity.
struct ListeObjets {
  Vecteur3D** positions;
  Vecteur3D** pesenteurs;
  unsigned int* nombre;
  unsigned int capacite;
};

// The object list that a line type fills; false for the types that are not objects in a cell.
bool ListeDuType(Niveau& niveau, int type, ListeObjets* liste) {
  switch (type) {
    case TYPE_SORTIE:
      *liste = {niveau.m_sorties, niveau.m_pesenteurSorties, &niveau.m_nombreSorties, MAX_SORTIES};
      return true;
    case TYPE_CLE: *liste = {niveau.m_cles, niveau.m_pesenteurCles, &niveau.m_nombreCles, MAX_CLES}; return true;
    case TYPE_JETON:
      *liste = {niveau.m_jetons, niveau.m_pesenteurJetons, &niveau.m_nombreJetons, MAX_JETONS};
      return true;
    case TYPE_PIEGE:
      *liste = {niveau.m_pieges, niveau.m_pesenteurPieges, &niveau.m_nombrePieges, MAX_PIEGES};
      return true;
    default: return false;
  }
}

bool EstUnTypeDeLigne(Niveau& niveau, int type) {
  ListeObjets liste{};
  return type == TYPE_BOITE || type == TYPE_BALLON || type == TYPE_PESENTEUR || type == TYPE_DIRECTION ||
         ListeDuType(niveau, type, &liste);
}

struct Cellule {
  int x, y, z;
};

// The cell named by the x, y and z of a line; false when it lies outside the grid.
bool CelluleDeLaLigne(const int valeurs[NOMBRE_VALEURS], Cellule* cellule) {
  const long long x = valeurs[1] + static_cast<long long>(DECALAGE_GRILLE);
  const long long y = valeurs[2] + static_cast<long long>(DECALAGE_GRILLE);
  const long long z = valeurs[3] + static_cast<long long>(DECALAGE_GRILLE);
  if (!EstDansLaGrille(x, y, z)) return false;
  *cellule = {static_cast<int>(x), static_cast<int>(y), static_cast<int>(z)};
  return true;
}

Vecteur3D* NouveauVecteur(int x, int y, int z) {
  return new Vecteur3D(static_cast<float>(x), static_cast<float>(y), static_cast<float>(z));
}

// Writes the code into the cell and answers the code the cell held before.
int PoseCode(Niveau& niveau, const Cellule& cellule, int code) {
  std::int32_t& contenu = niveau.m_grille[cellule.x][cellule.y][cellule.z];
  const int avant = contenu;
  contenu = code;
  return avant;
}

// False, and nothing added, when the level holds MAX_BOITES boxes already.
bool AjouteBoite(Niveau& niveau, const Cellule& cellule, int* codeRecouvert) {
  if (niveau.m_nombreBoites >= MAX_BOITES) return false;
  Boite* boite = new Boite(niveau.m_texture);
  boite->SetPosition(cellule.x, cellule.y, cellule.z);
  niveau.m_boites[niveau.m_nombreBoites++] = boite;
  *codeRecouvert = PoseCode(niveau, cellule, CASE_BOITE);
  return true;
}

// False, and nothing added, when the list is full.
bool AjouteObjet(Niveau& niveau, const ListeObjets& liste, int code, const Cellule& cellule,
                 const int valeurs[NOMBRE_VALEURS], int* codeRecouvert) {
  if (*liste.nombre >= liste.capacite) return false;
  liste.positions[*liste.nombre] = NouveauVecteur(cellule.x, cellule.y, cellule.z);
  liste.pesenteurs[*liste.nombre] = NouveauVecteur(valeurs[4], valeurs[5], valeurs[6]);
  *codeRecouvert = PoseCode(niveau, cellule, code);
  ++*liste.nombre;
  return true;
}

void SetSansDecalage(Vecteur3D* vecteur, const int valeurs[NOMBRE_VALEURS]) {
  vecteur->Set(static_cast<float>(valeurs[1]), static_cast<float>(valeurs[2]), static_cast<float>(valeurs[3]));
}

// Cuts the characters of a level file into lines (at line feeds) and the lines into fields (at every
// single blank; a blank at the very end of a line makes no field), and acts on each line of exactly
// seven fields and a known type. The value slots are kept from one line to the next, so a field that
// holds no number leaves the previous line's value. Each line set aside, or kept with a flaw, is
// reported to the signaler.
class DecoupageNiveau {
 public:
  DecoupageNiveau(Niveau* niveau, const Signaleur& signaler) : m_niveau(niveau), m_signaler(signaler) {}

  void Ajoute(char c) {
    if (!m_ligneEntamee) CommenceLigne();
    if (c == '\n') {
      TermineLigne();
    } else if (c == ' ') {
      TermineChamp();
    } else {
      m_champ.Ajoute(c);
      m_champEntame = true;
    }
  }

  // End of the file: its last line may lack a line feed.
  void Termine() {
    if (m_ligneEntamee) TermineLigne();
  }

 private:
  void CommenceLigne() {
    m_niveau->m_type = 0;
    m_nombreChamps = 0;
    m_champsSansNombre = 0;
    ++m_numeroLigne;
    m_ligneEntamee = true;
  }

  void CompteChamp() {
    if (m_nombreChamps < CHAMPS_AU_PLUS) ++m_nombreChamps;
  }

  // Until a field gives the type, every field is read as the type; then fields 1 to 6 fill the slots.
  void TermineChamp() {
    bool nombreLu = false;
    if (m_niveau->m_type == 0) {
      CompteChamp();
      nombreLu = m_champ.Ecrire(&m_niveau->m_type);
    } else {
      if (m_nombreChamps >= 1 && m_nombreChamps < NOMBRE_VALEURS) {
        nombreLu = m_champ.Ecrire(&m_valeurs[m_nombreChamps]);
      }
      CompteChamp();
    }
    // Fields past the seventh are never read: the line is set aside for its field count.
    if (!nombreLu && m_nombreChamps <= CHAMPS_PAR_LIGNE) m_champsSansNombre |= 1u << (m_nombreChamps - 1);
    m_champ = LectureEntier();
    m_champEntame = false;
  }

  void TermineLigne() {
    if (m_champEntame) TermineChamp();
    if (m_nombreChamps != CHAMPS_PAR_LIGNE) {
      Signale(MotifSignalement::NombreDeChamps);
    } else if (!EstUnTypeDeLigne(*m_niveau, m_niveau->m_type)) {
      Signale(MotifSignalement::TypeInconnu);
    } else {
      if (m_champsSansNombre != 0) Signale(MotifSignalement::ChampsSansNombre);
      AppliqueLigne(m_niveau->m_type);
    }
    m_ligneEntamee = false;
  }

  // A line naming a cell outside the grid is dropped whole, the ball's start included: nothing may
  // stand, or be written, outside the grid.
  void AppliqueLigne(int type) {
    if (type == TYPE_PESENTEUR) {
      SetSansDecalage(m_niveau->m_pesenteur, m_valeurs);
      return;
    }
    if (type == TYPE_DIRECTION) {
      SetSansDecalage(m_niveau->m_direction, m_valeurs);
      return;
    }
    Cellule cellule{};
    if (!CelluleDeLaLigne(m_valeurs, &cellule)) {
      Signale(MotifSignalement::HorsDeLaGrille);
      return;
    }
    if (type == TYPE_BALLON) {
      m_niveau->m_posBallon->Set(static_cast<float>(cellule.x), static_cast<float>(cellule.y),
                                 static_cast<float>(cellule.z));
      return;
    }
    PoseObjet(type, cellule);
  }

  // A box, an exit, a key, a diamond or a trap; a line over the cap of its kind adds nothing.
  void PoseObjet(int type, const Cellule& cellule) {
    ListeObjets liste{};
    const bool objetEnListe = ListeDuType(*m_niveau, type, &liste);
    int codeRecouvert = CASE_VIDE;
    const bool pose = objetEnListe ? AjouteObjet(*m_niveau, liste, type, cellule, m_valeurs, &codeRecouvert)
                                   : AjouteBoite(*m_niveau, cellule, &codeRecouvert);
    if (!pose) {
      SignalementLigne signalement = Rapport(MotifSignalement::PlafondAtteint);
      signalement.plafond = objetEnListe ? liste.capacite : MAX_BOITES;
      Signale(signalement);
    } else if (codeRecouvert != CASE_VIDE) {
      SignalementLigne signalement = Rapport(MotifSignalement::CaseRecouverte);
      signalement.codeRecouvert = codeRecouvert;
      Signale(signalement);
    }
  }

  // The report on the current line as it stands.
  SignalementLigne Rapport(MotifSignalement motif) const {
    return {m_numeroLigne, motif, m_niveau->m_type, m_nombreChamps, m_champsSansNombre, m_valeurs[1], m_valeurs[2],
            m_valeurs[3],  0,     CASE_VIDE};
  }

  void Signale(MotifSignalement motif) const { Signale(Rapport(motif)); }

  void Signale(const SignalementLigne& signalement) const {
    if (m_signaler) m_signaler(signalement);
  }

  Niveau* m_niveau;
  const Signaleur& m_signaler;
  LectureEntier m_champ;
  bool m_champEntame = false;            // the current field has at least one character
  bool m_ligneEntamee = false;           // the current line has at least one character
  unsigned long long m_numeroLigne = 0;  // of the current line, 1 for the first
  unsigned int m_nombreChamps = 0;       // fields counted on the current line, up to CHAMPS_AU_PLUS
  unsigned int m_champsSansNombre = 0;   // as in SignalementLigne, for the current line
  int m_valeurs[NOMBRE_VALEURS] = {};
};

template <typename T, size_t N>
void Vider(T* (&liste)[N]) {
  std::fill(std::begin(liste), std::end(liste), nullptr);
}

template <typename T, size_t N>
void Detruire(T* (&liste)[N]) {
  for (T*& element : liste) {
    delete element;
    element = nullptr;
  }
}

template <size_t N>
Vecteur3D* Entree(Vecteur3D* const (&liste)[N], unsigned int i) {
  return i < N ? liste[i] : nullptr;
}

// Cells outside the grid count as empty: the faces on the edge of the world are drawn.
bool EstUneBoite(const Niveau& niveau, int x, int y, int z) {
  return EstDansLaGrille(x, y, z) && niveau.m_grille[x][y][z] == CASE_BOITE;
}

struct Voisin {
  int dx, dy, dz;
  unsigned char face;  // the face that touches this neighbour
};

const Voisin VOISINS[] = {
    {1, 0, 0, FACE_X_PLUS},   {-1, 0, 0, FACE_X_MOINS}, {0, 1, 0, FACE_Y_PLUS},
    {0, -1, 0, FACE_Y_MOINS}, {0, 0, -1, FACE_Z_MOINS}, {0, 0, 1, FACE_Z_PLUS},
};

// Only boxes hide a face: a key, a diamond, a trap or an exit beside a box leaves that side drawn.
unsigned char FacesVisibles(const Niveau& niveau, const Vecteur3D& position) {
  const int x = IndiceDeCase(position.x);
  const int y = IndiceDeCase(position.y);
  const int z = IndiceDeCase(position.z);
  unsigned char faces = 0xFF;
  for (const Voisin& voisin : VOISINS) {
    if (EstUneBoite(niveau, x + voisin.dx, y + voisin.dy, z + voisin.dz)) faces &= ~voisin.face;
  }
  return faces;
}

// The grid's cells all empty (CASE_VIDE) in fresh pages: only the cells a level fills take memory.
static_assert(CASE_VIDE == 0, "a grid of zero bytes holds only empty cells");

std::int32_t (*NouvelleGrille())[TAILLE_GRILLE][TAILLE_GRILLE] {
  return static_cast<std::int32_t(*)[TAILLE_GRILLE][TAILLE_GRILLE]>(PagesVierges(TAILLE_GRILLE_OCTETS));
}

}  // namespace

Niveau::Niveau(std::string chemin) : Niveau() {
  m_texture = loadTexture(TEXTURE_BOITES, false);
  LireFichier(std::move(chemin));
}

Niveau::Niveau() {
  m_texture = 0;
  m_posBallon = new Vecteur3D(0.0f, 0.0f, 0.0f);
  m_posCamera = new Vecteur3D(0.0f, 0.0f, 0.0f);
  m_pesenteur = new Vecteur3D(0.0f, 0.0f, 0.0f);
  m_direction = new Vecteur3D(0.0f, 0.0f, 0.0f);
  Vider(m_pieges);
  Vider(m_pesenteurPieges);
  Vider(m_cles);
  Vider(m_pesenteurCles);
  Vider(m_jetons);
  Vider(m_pesenteurJetons);
  Vider(m_sorties);
  Vider(m_pesenteurSorties);
  m_type = 0;
  m_grille = NouvelleGrille();
  Vider(m_boites);
  m_nombreBoites = 0;
  m_nombrePieges = 0;
  m_nombreCles = 0;
  m_nombreJetons = 0;
  m_nombreSorties = 0;
  m_listeBoites = 0;
}

Niveau::~Niveau() {
  Detruire(m_boites);
  Detruire(m_pieges);
  Detruire(m_pesenteurPieges);
  Detruire(m_cles);
  Detruire(m_pesenteurCles);
  Detruire(m_jetons);
  Detruire(m_pesenteurJetons);
  Detruire(m_sorties);
  Detruire(m_pesenteurSorties);
  delete m_posCamera;
  delete m_pesenteur;
  delete m_posBallon;
  delete m_direction;
  RendrePagesVierges(m_grille, TAILLE_GRILLE_OCTETS);
  if (m_listeBoites != 0) glDeleteLists(m_listeBoites, 1);
}

void Niveau::LireFichier(std::string chemin) { LireFichier(chemin, Signaleur()); }

bool Niveau::LireFichier(const std::string& chemin, const Signaleur& signaler) {
  // Binary mode: a carriage return before the line feed is left to the field reading, which stops at it.
  std::FILE* fichier = std::fopen(chemin.c_str(), "rb");
  if (fichier == nullptr) return false;
  DecoupageNiveau decoupage(this, signaler);
  std::vector<char> tampon(TAILLE_LECTURE);
  size_t lus = 0;
  while ((lus = std::fread(tampon.data(), 1, tampon.size(), fichier)) > 0) {
    for (size_t i = 0; i < lus; ++i) decoupage.Ajoute(tampon[i]);
  }
  decoupage.Termine();
  std::fclose(fichier);
  return true;
}

void Niveau::LireTexte(const std::string& texte, const Signaleur& signaler) {
  DecoupageNiveau decoupage(this, signaler);
  for (char c : texte) decoupage.Ajoute(c);
  decoupage.Termine();
}

int Niveau::GetGrille(int x, int y, int z) const {
  if (!EstDansLaGrille(x, y, z)) {
    if (m_horsGrilleSignalees.insert({x, y, z}).second) std::printf("invalide grille x:%i y:%i z:%i\n", x, y, z);
    return CASE_VIDE;
  }
  return m_grille[x][y][z];
}

int Niveau::GetGrille(unsigned int x, unsigned int y, unsigned int z) const {
  const unsigned int taille = TAILLE_GRILLE;
  if (x >= taille || y >= taille || z >= taille) return CASE_VIDE;
  return m_grille[x][y][z];
}

bool EstDansLaGrille(long long x, long long y, long long z) {
  const auto dedans = [](long long indice) { return indice >= 0 && indice < TAILLE_GRILLE; };
  return dedans(x) && dedans(y) && dedans(z);
}

int IndiceDeCase(float coordonnee) {
  const float limite = 1.0e6f;  // cells
  if (!(coordonnee > -limite)) return -static_cast<int>(limite);
  if (coordonnee > limite) return static_cast<int>(limite);
  return static_cast<int>(coordonnee);
}

Vecteur3D* Niveau::GetposBallon() const { return m_posBallon; }
Vecteur3D* Niveau::GetPesenteur() const { return m_pesenteur; }
Vecteur3D* Niveau::GetDirection() const { return m_direction; }

void Niveau::SetPosBallon(float x, float y, float z) { m_posBallon->Set(x, y, z); }
void Niveau::SetPosCamera(float x, float y, float z) { m_posCamera->Set(x, y, z); }
void Niveau::SetPesenteur(float x, float y, float z) { m_pesenteur->Set(x, y, z); }

unsigned int Niveau::GetNombreBoites() const { return m_nombreBoites; }
unsigned int Niveau::GetNombrePieges() const { return m_nombrePieges; }
unsigned int Niveau::GetNombreCles() const { return m_nombreCles; }
unsigned int Niveau::GetNombreJetons() const { return m_nombreJetons; }
unsigned int Niveau::GetNombreSorties() const { return m_nombreSorties; }

Vecteur3D* Niveau::GetPiege(unsigned int i) const { return Entree(m_pieges, i); }
Vecteur3D* Niveau::GetCle(unsigned int i) const { return Entree(m_cles, i); }
Vecteur3D* Niveau::GetJeton(unsigned int i) const { return Entree(m_jetons, i); }
Vecteur3D* Niveau::GetSortie(unsigned int i) const { return Entree(m_sorties, i); }
Vecteur3D* Niveau::GetPesenteurPiege(unsigned int i) const { return Entree(m_pesenteurPieges, i); }
Vecteur3D* Niveau::GetPesenteurCle(unsigned int i) const { return Entree(m_pesenteurCles, i); }
Vecteur3D* Niveau::GetPesenteurJeton(unsigned int i) const { return Entree(m_pesenteurJetons, i); }
Vecteur3D* Niveau::GetPesenteurSortie(unsigned int i) const { return Entree(m_pesenteurSorties, i); }

// The grid is only written while the file is read, so the faces never change during a level: they are
// compiled once into a display list. A list gone with its GL context is compiled again in the current one.
void Niveau::Affiche() const {
  SignaleBoitesAbsentes();
  if (m_listeBoites == 0 || glIsList(m_listeBoites) == GL_FALSE) CompileBoites();
  glCallList(m_listeBoites);
}

void Niveau::SignaleBoitesAbsentes() const {
  const unsigned int nombre = std::min(m_nombreBoites, PLACES_BOITES);
  for (unsigned int i = 0; i < nombre; ++i) {
    if (m_boites[i] == nullptr) std::printf("Il y a un soucis pour la boite %i\n", static_cast<int>(i));
  }
}

// Should glGenLists fail (it then gives 0), glNewList fails too and the boxes are drawn at once instead.
void Niveau::CompileBoites() const {
  m_listeBoites = glGenLists(1);
  glNewList(m_listeBoites, GL_COMPILE);
  const unsigned int nombre = std::min(m_nombreBoites, PLACES_BOITES);
  for (unsigned int i = 0; i < nombre; ++i) {
    const Boite* boite = m_boites[i];
    if (boite != nullptr) boite->Affiche(false, FacesVisibles(*this, *boite->m_position));
  }
  glEndList();
}
