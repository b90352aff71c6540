// The game's movement, pickup, trap and exit rules over whole moves of a ball at rest, with their durations.
#ifndef VIRELUNE_SOLVEUR_REGLES_H
#define VIRELUNE_SOLVEUR_REGLES_H

#include <cstdint>
#include <optional>
#include <vector>

#include "ballon.h"
#include "camera.h"
#include "grille.h"
#include "reglesdujeu.h"
#include "rejeu.h"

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

// Whole milliseconds at least as long as ms.
constexpr int MsArrondiesAuDessus(double ms) { return static_cast<int>(ms) + (ms > static_cast<int>(ms) ? 1 : 0); }
// Milliseconds the ball takes to roll the given number of cells.
constexpr int MsPourRouler(double cellules) { return MsArrondiesAuDessus(cellules * 1000.0 / VITESSE_BALLON); }

// Estimated durations, milliseconds, from the game's speeds: the time until the ball is at rest and
// the camera still again, since neither the forward nor the turn keys act before that. A move is seen
// to be over on the driver's frame after it ends.
const int DUREE_PAS = MsPourRouler(1.0);
// The camera tilts down at the start of a fall...
const int DUREE_BASCULE = MsArrondiesAuDessus(QUART_DE_TOUR_DEGRES / VITESSE_ROTATION_CAMERA);
const int DUREE_QUART_DE_TOUR = DUREE_BASCULE + static_cast<int>(PAS_REJEU_MS);
// ...and back once the ball has landed.
const int DUREE_REDRESSE = DUREE_QUART_DE_TOUR;
// To where the ball touches the wall ahead, then the camera's quarter turn with the new gravity.
const int DUREE_MONTEE = MsPourRouler(0.5 - static_cast<double>(RAYON_BALLON)) + DUREE_QUART_DE_TOUR;
// Half a cell to the edge, then the camera's quarter turn with the new gravity.
const int DUREE_DESCENTE = MsPourRouler(0.5) + DUREE_QUART_DE_TOUR;
const int DUREE_SAUT = static_cast<int>(DUREE_SAUT_MS) + static_cast<int>(PAS_REJEU_MS);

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
  // A trap under a ball at rest in the cell with gravity Axe(pesenteur).
  bool PiegeSous(const Vec3& cellule, int pesenteur) const;
  const Grille& grille() const { return m_grille; }

 private:
  std::optional<Issue> Avancer(const Etat& depart) const;
  std::optional<Issue> Tourner(const Etat& depart, int sens) const;
  std::optional<Issue> Sauter(const Etat& depart, int cases) const;
  // The game's fall rule under a ball in the cell with gravity g: the cells dropped (0 on a box, or while
  // a jump across a gap holds the fall back); empty = a fall into the void.
  std::optional<int> Chute(const Vec3& cellule, const Vec3& g, bool sautLong) const;
  // The ball's cell rules as they run each frame: exit, trap, key. False when a trap bursts the ball.
  enum class Passage { Continue, Creve, Gagne };
  Passage Traverser(Etat* etat, bool enSaut) const;
  // A move's end once the ball is at rest in issue.arrivee: the cell rules win there or burst the ball
  // (empty).
  std::optional<Issue> AuRepos(Issue issue) const;
  Sondes SondesDe(const Etat& etat) const;

  const Grille& m_grille;
};

#endif
