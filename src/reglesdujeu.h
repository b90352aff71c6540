// The game's rule decisions as pure functions of the cells around the ball and of its moves: the cells
// probed, where each move ends, what the forward key starts, the jump across a gap, falls, the rule of
// the ball's cell, the traps, the keys and a playable start.
#ifndef VIRELUNE_REGLESDUJEU_H
#define VIRELUNE_REGLESDUJEU_H

#include <functional>

#include "vecteur3D.h"

// Cell codes around the ball (P position, D direction, G gravity), as the engine probes them each frame.
// The engine holds them as its own members; the level solver probes its states the same way.
struct Sondes {
  int m_caseBallon = 0;               // P
  int m_caseDessous = 0;              // P + G
  int m_caseDevant = 0;               // P + D
  int m_caseDevantDessousGauche = 0;  // P + D + G + (D x G)
  int m_caseDevantDessousDroite = 0;  // P + D + G + (G x D)
  int m_caseDevantDessous = 0;        // P + D + G
  int m_caseDessousGauche = 0;        // P + G + (D x G)
  int m_caseDessousDroite = 0;        // P + G + (G x D)
  int m_caseDevant2Dessous = 0;       // P + 2D + G
  int m_caseDevant3Dessous = 0;       // P + 3D + G
};

// The ten probes, in the order the grid is read (which only orders the messages of probes outside the
// grid), given the cell code at a point of the ball's frame: devant cells along D, dessous along G and
// gauche along D x G (negative: along G x D, the ball's right).
Sondes Sonder(const std::function<int(int devant, int dessous, int gauche)>& codeA);

// A ball where a move starts or ends: its position (a cell at rest), gravity and direction (axis unit
// vectors at right angles). V is the game's Vecteur3D or the level solver's whole-number cells.
template <typename V>
struct Repos {
  V position;
  V pesenteur;
  V direction;
};

template <typename V>
V Decale(const V& depart, int fois, const V& pas) {
  return V{depart.x + fois * pas.x, depart.y + fois * pas.y, depart.z + fois * pas.z};
}

template <typename V>
V Oppose(const V& v) {
  return V{-v.x, -v.y, -v.z};
}

template <typename V>
bool MemeVecteur(const V& a, const V& b) {
  return a.x == b.x && a.y == b.y && a.z == b.z;
}

// The point devant cells ahead, dessous below and gauche to the left of the ball.
template <typename V>
V PointDuRepere(const Repos<V>& ballon, int devant, int dessous, int gauche) {
  const V cote = ProduitVectoriel(ballon.direction, ballon.pesenteur);
  const V& p = ballon.position;
  const V& d = ballon.direction;
  const V& g = ballon.pesenteur;
  return V{p.x + devant * d.x + dessous * g.x + gauche * cote.x, p.y + devant * d.y + dessous * g.y + gauche * cote.y,
           p.z + devant * d.z + dessous * g.z + gauche * cote.z};
}

// The probes around a ball, given the cell code of a point (codeA: const V& -> int).
template <typename V, typename CodeA>
Sondes SonderAutour(const Repos<V>& ballon, CodeA codeA) {
  return Sonder(
      [&](int devant, int dessous, int gauche) { return codeA(PointDuRepere(ballon, devant, dessous, gauche)); });
}

// The moves that take the ball from one rest to the next. A jump rolls on along the direction; a fall
// drops along gravity.
enum class Mouvement { Pas, Montee, Descente, TourAGauche, TourADroite, Saut, Chute };

// Where a move started from rest ends; cellules is the length of a jump (1 to 3) or the cells dropped by
// a fall, and is not read for the other moves.
template <typename V>
Repos<V> FinDuMouvement(const Repos<V>& depart, Mouvement mouvement, int cellules = 0) {
  const V& p = depart.position;
  const V& g = depart.pesenteur;
  const V& d = depart.direction;
  switch (mouvement) {
    case Mouvement::Pas: return {Decale(p, 1, d), g, d};
    // Same cell, standing on the wall ahead, heading away from the old floor.
    case Mouvement::Montee: return {p, d, Oppose(g)};
    // Round the edge and down the front face of the box underneath: gravity points back into it.
    case Mouvement::Descente: return {Decale(Decale(p, 1, d), 1, g), Oppose(d), g};
    case Mouvement::TourAGauche: return {p, g, ProduitVectoriel(d, g)};
    case Mouvement::TourADroite: return {p, g, ProduitVectoriel(g, d)};
    case Mouvement::Saut: return {Decale(p, cellules, d), g, d};
    case Mouvement::Chute: return {Decale(p, cellules, g), g, d};
  }
  return depart;
}

// What the forward key starts: a step onto the cell ahead, a climb onto the wall ahead, a descent over
// the edge ahead, or nothing.
enum class Avancee { Pas, Montee, Descente, Refusee };

// The first row that matches: a step where the cell ahead is free and has ground (or a jump runs, which
// rolls the ball over void); over the edge only from a ball at rest on a box with no box beside it nor
// beside the missing ground ahead; a climb where the cell ahead is a box.
Avancee ChoisirAvancee(const Sondes& sondes, bool enSaut, bool enDescente, bool enChute);

// The jump key marks a jump across a gap when the ground ahead is missing and comes back one cell
// further (not during a descent), or when it is missing two cells ahead and comes back three ahead.
bool EstSautLong(const Sondes& sondes, bool enDescente);

// The fall rule leaves a ball over void alone while it goes over an edge or already falls into the void,
// and while a jump across a gap carries it on over the void: that fall waits for the jump's end.
bool ChuteRetenue(bool enDescente, bool chuteMortelle, bool sautLong);

// A fall is searched this many cells down along gravity: a box found nearer makes a survivable fall.
const int PROFONDEUR_CHUTE_MORTELLE = 20;  // cells
// HauteurDeChute's answer for a fall into the void.
const int CHUTE_MORTELLE = -1;
// Cells dropped onto the first box below, given the cell code at each depth along gravity (1 = the cell
// underneath); CHUTE_MORTELLE when no box lies nearer than PROFONDEUR_CHUTE_MORTELLE.
int HauteurDeChute(const std::function<int(int profondeur)>& codeA);
// The fall rule where the ball is, each frame and at each cell a jump reaches: the cells it drops onto
// the first box below; 0 when it stands on a box or ChuteRetenue holds the fall back (the cells below are
// then not read); CHUTE_MORTELLE for a fall into the void.
int ChuteDuBallon(bool enDescente, bool chuteMortelle, bool sautLong, const std::function<int(int profondeur)>& codeA);

// The rule of the ball's cell: a cell holds one code, so one rule at most applies. The frame applies
// them in the order exit, trap, key.
enum class RegleDeCase { Aucune, Sortie, Piege, Cle };
RegleDeCase RegleDeLaCase(int code);

// The exits open with the last key taken: a level without keys never opens them.
bool SortiesOuvertes(int clesPrises, int nombreCles);

// Where a trap lies: its cell and the gravity of the face it stands on.
template <typename V>
struct Emplacement {
  V position;
  V pesenteur;
};

// Whether a trap lies under a ball in the given cell with the given gravity: the cell must still hold the
// trap code (a later line of the level may cover it), and a trap on another face of the cell does not
// touch the ball. piege(i) gives the Emplacement of trap i of the nombre the level holds.
template <typename V, typename Piege>
bool PiegeSousLeBallon(int code, const V& cellule, const V& pesenteur, unsigned nombre, Piege piege) {
  if (RegleDeLaCase(code) != RegleDeCase::Piege) return false;
  for (unsigned i = 0; i < nombre; ++i) {
    const Emplacement<V> emplacement = piege(i);
    if (MemeVecteur(emplacement.position, cellule) && MemeVecteur(emplacement.pesenteur, pesenteur)) return true;
  }
  return false;
}

// A trap lying under the ball bursts it, unless the ball is jumping over it or already falling into the void.
bool PiegeCreve(bool enSaut, bool chuteMortelle);

// The keys a cell gives, bit i for key i: those lying in it, whatever the ball's gravity, and none when
// the cell no longer holds the key code. cle(i) gives the cell of key i of the nombre the level holds.
template <typename V, typename Cle>
unsigned ClesDeLaCase(int code, const V& cellule, unsigned nombre, Cle cle) {
  unsigned cles = 0;
  if (RegleDeLaCase(code) != RegleDeCase::Cle) return cles;
  for (unsigned i = 0; i < nombre; ++i) {
    if (MemeVecteur(cle(i), cellule)) cles |= 1u << i;
  }
  return cles;
}

// One component 1 or -1, the others 0.
template <typename V>
bool EstVecteurDAxe(const V& v) {
  const auto unite = [](auto c) { return c == 0 || c == 1 || c == -1; };
  return unite(v.x) && unite(v.y) && unite(v.z) && v.x * v.x + v.y * v.y + v.z * v.z == 1;
}

template <typename V>
bool SontPerpendiculaires(const V& a, const V& b) {
  return a.x * b.x + a.y * b.y + a.z * b.z == 0;
}

// The ball can play from a start whose gravity and direction are axis unit vectors at right angles.
template <typename V>
bool DepartJouable(const V& pesenteur, const V& direction) {
  return EstVecteurDAxe(pesenteur) && EstVecteurDAxe(direction) && SontPerpendiculaires(pesenteur, direction);
}

#endif
