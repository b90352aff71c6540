// The game's rule decisions as pure functions of the cells around the ball and of its moves: what the
// forward key starts, the jump across a gap, falls, the rule of the ball's cell and the traps.
#ifndef VIRELUNE_REGLESDUJEU_H
#define VIRELUNE_REGLESDUJEU_H

#include <functional>

// Cell codes around the ball (P position, D direction, G gravity), as the engine probes them each frame.
struct Sondes {
  int ballon = 0;               // P
  int dessous = 0;              // P + G
  int devant = 0;               // P + D
  int devantDessous = 0;        // P + D + G
  int devantDessousGauche = 0;  // P + D + G + (D x G)
  int devantDessousDroite = 0;  // P + D + G + (G x D)
  int dessousGauche = 0;        // P + G + (D x G)
  int dessousDroite = 0;        // P + G + (G x D)
  int devant2Dessous = 0;       // P + 2D + G
  int devant3Dessous = 0;       // P + 3D + G
};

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

// A fall is searched this many cells down along gravity: a box found nearer makes a survivable fall.
const int PROFONDEUR_CHUTE_MORTELLE = 20;  // cells
// HauteurDeChute's answer for a fall into the void.
const int CHUTE_MORTELLE = -1;
// Cells dropped onto the first box below, given the cell code at each depth along gravity (1 = the cell
// underneath); CHUTE_MORTELLE when no box lies nearer than PROFONDEUR_CHUTE_MORTELLE.
int HauteurDeChute(const std::function<int(int profondeur)>& codeA);

// The rule of the ball's cell: a cell holds one code, so one rule at most applies. The frame applies
// them in the order exit, trap, key.
enum class RegleDeCase { Aucune, Sortie, Piege, Cle };
RegleDeCase RegleDeLaCase(int code);

// The exits open with the last key taken: a level without keys never opens them.
bool SortiesOuvertes(int clesPrises, int nombreCles);

// A trap lying under the ball with the ball's own gravity bursts it, unless the ball is jumping over it
// or already falling into the void.
bool PiegeCreve(bool enSaut, bool chuteMortelle);

#endif
