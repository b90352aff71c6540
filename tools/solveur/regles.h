// The game's movement, pickup, trap and exit rules over whole moves of a ball at rest, with their durations.
#ifndef VIRELUNE_SOLVEUR_REGLES_H
#define VIRELUNE_SOLVEUR_REGLES_H

#include <cstdint>
#include <optional>
#include <vector>

#include "grille.h"

// A ball at rest: its cell, gravity and direction (axis numbers of Axe) and the keys taken (bit i = key i).
struct Etat {
  Vec3 cellule;
  int pesenteur = 0;
  int direction = 0;
  unsigned cles = 0;
};

bool operator==(const Etat& a, const Etat& b);
std::uint64_t NumeroEtat(const Etat& etat);  // a distinct number for every state, for tables

// What the player does from rest. A jump of n cells is the jump key then forward held for n cells.
enum class Action { Avancer, Gauche, Droite, Saut1, Saut2, Saut3 };
const Action TOUTES_LES_ACTIONS[] = {Action::Avancer, Action::Gauche, Action::Droite,
                                     Action::Saut1,   Action::Saut2,  Action::Saut3};
int CasesDuSaut(Action action);  // 0 for the actions that are not jumps
const char* NomAction(Action action);

// What forward does at rest, by the first of the game's rows that matches.
enum class Avancee { Pas, Descente, Montee, Rien };

// Estimated durations, milliseconds, from the game's speeds: the time until the ball is at rest and
// the camera still again, since neither the forward nor the turn keys act before that.
const int DUREE_PAS = 167;             // one cell at 6 cells a second
const int DUREE_QUART_DE_TOUR = 310;   // the camera's 90 degrees at 0.3 degree/ms, plus a frame
const int DUREE_MONTEE = 370;          // 0.35 cell to the wall, then the camera's quarter turn
const int DUREE_DESCENTE = 395;        // half a cell to the edge, then the camera's quarter turn
const int DUREE_SAUT = 510;            // the jump lasts 500 ms, ended on the next frame
const int DUREE_BASCULE = 300;         // the camera tilts down at the start of a fall...
const int DUREE_REDRESSE = 310;        // ...and back once the ball has landed

// The outcome of one move: where the ball comes to rest, or a win on the way.
struct Issue {
  Etat arrivee;
  int dureeMs = 0;
  bool gagne = false;
  std::vector<Vec3> cellulesDuSaut;  // cells entered one after the other during a jump (empty otherwise)
};

class Regles {
 public:
  explicit Regles(const Grille& grille);

  // The state at rest once the ball has been set on its start (and fallen, if it starts over void);
  // empty when the start itself is fatal.
  std::optional<Etat> EtatInitial() const;
  // Empty when the move is impossible, does nothing, or kills the ball.
  std::optional<Issue> Jouer(const Etat& depart, Action action) const;
  Avancee ChoisirAvancee(const Etat& etat) const;
  // Every key is taken: the exits are open.
  bool SortiesOuvertes(unsigned cles) const;
  unsigned ToutesLesCles() const;
  const Grille& grille() const { return m_grille; }

 private:
  std::optional<Issue> Avancer(const Etat& depart) const;
  std::optional<Issue> Tourner(const Etat& depart, int sens) const;
  std::optional<Issue> Sauter(const Etat& depart, int cases) const;
  // The first box within the game's 19 cells below, as the number of cells dropped; empty = fatal fall.
  std::optional<int> Chute(const Vec3& cellule, const Vec3& g) const;
  // The ball's cell rules as they run each frame: exit, trap, key. False when a trap bursts the ball.
  enum class Passage { Continue, Creve, Gagne };
  Passage Traverser(Etat* etat, bool enSaut) const;
  bool PiegeSous(const Vec3& cellule, int pesenteur) const;

  const Grille& m_grille;
};

#endif
