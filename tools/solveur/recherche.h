// The fastest way to win a level: Dijkstra over the ball's states at rest, on estimated move durations.
#ifndef VIRELUNE_SOLVEUR_RECHERCHE_H
#define VIRELUNE_SOLVEUR_RECHERCHE_H

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "chrono.h"
#include "regles.h"

struct Etape {
  Etat depart;
  Action action;
  Issue issue;
};

struct Plan {
  std::vector<Etape> etapes;
  int dureeMs = 0;  // estimated, from the first move to the win
};

// Moves that the real game did not play as the rules predicted: left out of later searches.
using Interdits = std::set<std::pair<std::uint64_t, Action>>;

// The countdown of one attempt, signed like the durations it is compared with.
const int COMPTE_A_REBOURS_MS = static_cast<int>(DUREE_COMPTE_A_REBOURS_MS);

// How far the search goes: up to its plan, or on through every state reached within the countdown,
// to count what the level offers beside the plan.
enum class Etendue { Plan, CompteARebours };

struct Recherche {
  bool trouve = false;
  Plan plan;
  unsigned clesPrises = 0;     // every key taken in some state reached
  bool toutesLesCles = false;  // some state reached holds every key
  // Counted only by a search over the whole countdown: the states at rest reached within it, and those
  // from which no way wins before it runs out (a wrong drop, a corner cut off by traps).
  unsigned etatsAtteints = 0;
  unsigned impasses = 0;
  unsigned impassesEnChemin = 0;  // dead ends reached no later than the fastest plan wins: wrong ways on pace
};

Recherche Chercher(const Regles& regles, const Etat& depart, const Interdits& interdits,
                   Etendue etendue = Etendue::Plan);

// The kinds of move a plan is made of, as a level teaches them.
enum class Coup { Roule, Montee, Bord, Saut, SautLong, Tour, Chute, NOMBRE };
const char* NomCoup(Coup coup);  // the JSON name

// What the fastest plan asks of the player.
struct BilanDuPlan {
  int coups[static_cast<int>(Coup::NOMBRE)] = {};
  std::vector<int> hauteursDesChutes;  // cells dropped by each survivable drop, in the plan's order
  unsigned pesenteurs = 0;             // bit i: the ball stands with gravity Axe(i) at some rest
  int piegesEvites = 0;                // moves that jump over a trap or roll past one beside the ball
  int Nombre(Coup coup) const { return coups[static_cast<int>(coup)]; }
  int NombreDePesenteurs() const;
};

// A jump is across a gap when it leaves the ground before its last cell, a drop when it ends lower.
Coup GenreDuCoup(const Regles& regles, const Etape& etape);
BilanDuPlan Bilan(const Regles& regles, const Plan& plan);

// Why no plan exists, for the level designer; the search must have failed.
std::string ExpliquerEchec(const Regles& regles, const Recherche& recherche);
// Why the level cannot be won whatever the moves (no key, covered objects, a fatal start); empty if none.
std::string ObstacleEvident(const Regles& regles);

#endif
