// One level: the grid of cell codes read from a level file, its boxes, the ball's start and the objects' cells.
#ifndef VIRELUNE_NIVEAU_H
#define VIRELUNE_NIVEAU_H

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <set>
#include <string>

#include "vecteur3D.h"

class Boite;

// Cell codes held by the grid.
const int CASE_VIDE = 0;
const int CASE_BOITE = 1;
const int CASE_SORTIE = 5;
const int CASE_CLE = 6;
const int CASE_JETON = 7;
const int CASE_PIEGE = 9;

// Line types of a level file; an object's cell takes the code of its line type.
const int TYPE_BOITE = 1;
const int TYPE_BALLON = 2;
const int TYPE_PESENTEUR = 3;
const int TYPE_DIRECTION = 4;
const int TYPE_SORTIE = 5;
const int TYPE_CLE = 6;
const int TYPE_JETON = 7;
const int TYPE_PIEGE = 9;

// Cells per axis; indices run from 0 to TAILLE_GRILLE - 1.
const int TAILLE_GRILLE = 200;
// The grid's bytes: TAILLE_GRILLE cubed cells of 32 bits (30.5 MiB).
const std::size_t TAILLE_GRILLE_OCTETS = sizeof(std::int32_t) * TAILLE_GRILLE * TAILLE_GRILLE * TAILLE_GRILLE;
// Added to a level file's x, y and z to give the cell: file coordinates run from -100 to 99.
const int DECALAGE_GRILLE = 100;

// Whether the cell of indices x, y, z lies inside the grid.
bool EstDansLaGrille(long long x, long long y, long long z);

// Fields of a level line that means something: the type, x y z, then gx gy gz.
const unsigned int CHAMPS_PAR_LIGNE = 7;

// The cell index of a world coordinate: truncation toward zero, so -0.5 is cell 0. A coordinate far
// outside the grid (a level file may give absurd gravity vectors) is held at an index still far outside
// it, which no cast could give.
int IndiceDeCase(float coordonnee);

// How many objects of each kind a level holds at most; further lines are dropped.
const unsigned int MAX_PIEGES = 10;
const unsigned int MAX_CLES = 5;
const unsigned int MAX_JETONS = 10;
const unsigned int MAX_SORTIES = 3;
const unsigned int MAX_BOITES = 249;
// Slots of the box table: one more than MAX_BOITES, the last one never filled.
const unsigned int PLACES_BOITES = 250;

// Why the reader sets a line of a level file aside, or what it noticed in a line that it keeps.
enum class MotifSignalement {
  NombreDeChamps,  // set aside: the line has not exactly seven fields (see champs)
  TypeInconnu,     // set aside: seven fields, but a type that is no kind of line (see type)
  HorsDeLaGrille,  // set aside: the cell x y z lies outside the grid
  PlafondAtteint,  // set aside: the level already holds plafond objects of the line's type
  // Seven fields of a known type, but those of champsSansNombre held no number; reported before the
  // line is acted on, so that one of the two motives above may follow for the same line.
  ChampsSansNombre,
  CaseRecouverte,  // kept: its object takes the cell x y z, whose code codeRecouvert it replaces
};

// One report on a line of a level file. Every field holds what the reader made of the line; the motive
// says which of them explain the report.
struct SignalementLigne {
  unsigned long long ligne;  // 1 for the file's first line
  MotifSignalement motif;
  int type;             // the line's type as read, 0 when no field gave one
  unsigned int champs;  // fields of the line, blanks counted as the game cuts them
  // Bit n - 1 set when field n (1 to 7) held no number: a value field then keeps the previous line's
  // value, and a type field hands the type over to the next field.
  unsigned int champsSansNombre;
  int x, y, z;           // the line's cell as the file writes it, -100 to 99 inside the grid
  unsigned int plafond;  // PlafondAtteint: how many objects of the line's type a level holds at most
  int codeRecouvert;     // CaseRecouverte: the cell's code before this line
};

// Handed each report as the file is read, in the order of the lines; an empty one is never called.
using Signaleur = std::function<void(const SignalementLigne&)>;

class Niveau {
 public:
  int m_type;                       // type of the last line read from the level file
  unsigned int m_texture;           // box texture, 0 = untextured
  Vecteur3D* m_posBallon;           // ball start, world coordinates
  Vecteur3D* m_posCamera;           // camera position, only ever set through SetPosCamera
  Vecteur3D* m_pesenteur;           // ball start gravity, axis-aligned unit vector
  Vecteur3D* m_direction;           // ball start direction, axis-aligned unit vector
  Vecteur3D* m_pieges[MAX_PIEGES];  // entries 0 to count - 1 are set, the rest are null
  Vecteur3D* m_pesenteurPieges[MAX_PIEGES];
  Vecteur3D* m_cles[MAX_CLES];
  Vecteur3D* m_pesenteurCles[MAX_CLES];
  Vecteur3D* m_jetons[MAX_JETONS];
  Vecteur3D* m_pesenteurJetons[MAX_JETONS];
  Vecteur3D* m_sorties[MAX_SORTIES];
  Vecteur3D* m_pesenteurSorties[MAX_SORTIES];
  // Cell codes indexed [x][y][z]: about 32 MB of zero pages mapped for the level alone, so that only the
  // pages a level writes (its boxes' and objects' cells) take memory, and a reload clears nothing.
  std::int32_t (*m_grille)[TAILLE_GRILLE][TAILLE_GRILLE];
  Boite* m_boites[PLACES_BOITES];  // in file order
  unsigned int m_nombreBoites;
  unsigned int m_nombrePieges;
  unsigned int m_nombreCles;
  unsigned int m_nombreJetons;
  unsigned int m_nombreSorties;
  // GL display list of the boxes' visible faces, compiled by the first drawing; 0 until then.
  mutable unsigned int m_listeBoites;
  // Cells outside the grid already reported by GetGrille: each is reported once per level, where the
  // probes would repeat it every frame.
  mutable std::set<std::array<int, 3>> m_horsGrilleSignalees;

  // Reads the level file at chemin; a file that cannot be opened leaves the level empty.
  explicit Niveau(std::string chemin);
  // An empty level whose boxes have no texture, for the tools that read levels with LireFichier and
  // never draw them: it makes no GL call, so it may be built before, after or without a window.
  Niveau();
  ~Niveau();
  // A level owns its boxes and vectors, and is far too big to copy.
  Niveau(const Niveau&) = delete;
  Niveau& operator=(const Niveau&) = delete;

  // Adds the lines of a level file: seven integers a line, type then x y z then gx gy gz.
  void LireFichier(std::string chemin);
  // The same, handing signaler a report on each line that is set aside or kept with a flaw; false,
  // with the level left as it was, when the file cannot be opened.
  bool LireFichier(const std::string& chemin, const Signaleur& signaler);
  // The same for the characters of a level file already in memory (a level decoded from a link).
  void LireTexte(const std::string& texte, const Signaleur& signaler);

  // Code of the cell (x, y, z); for a cell outside the grid, answers CASE_VIDE, so that a fall off the edge
  // of the world finds no ground, and prints a message the first time this level is asked for that cell.
  int GetGrille(int x, int y, int z) const;
  // Code of the cell (x, y, z), silently CASE_VIDE outside the grid.
  int GetGrille(unsigned int x, unsigned int y, unsigned int z) const;

  Vecteur3D* GetposBallon() const;
  Vecteur3D* GetPesenteur() const;
  Vecteur3D* GetDirection() const;
  void SetPosBallon(float x, float y, float z);
  void SetPosCamera(float x, float y, float z);
  void SetPesenteur(float x, float y, float z);

  unsigned int GetNombreBoites() const;
  unsigned int GetNombrePieges() const;
  unsigned int GetNombreCles() const;
  unsigned int GetNombreJetons() const;
  unsigned int GetNombreSorties() const;
  // Position and gravity of entry i of a list; null for an entry past the list's count.
  Vecteur3D* GetPiege(unsigned int i) const;
  Vecteur3D* GetCle(unsigned int i) const;
  Vecteur3D* GetJeton(unsigned int i) const;
  Vecteur3D* GetSortie(unsigned int i) const;
  Vecteur3D* GetPesenteurPiege(unsigned int i) const;
  Vecteur3D* GetPesenteurCle(unsigned int i) const;
  Vecteur3D* GetPesenteurJeton(unsigned int i) const;
  Vecteur3D* GetPesenteurSortie(unsigned int i) const;

  // Draws every box, leaving out the faces that touch another box; says so for a missing box.
  void Affiche() const;

 private:
  void SignaleBoitesAbsentes() const;
  void CompileBoites() const;
};

#endif
