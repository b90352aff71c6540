// The fastest way to win a level: Dijkstra over the ball's states at rest, on estimated move durations.
#ifndef VIRELUNE_SOLVEUR_RECHERCHE_H
#define VIRELUNE_SOLVEUR_RECHERCHE_H

#include <set>
#include <string>
#include <utility>
#include <vector>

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

struct Recherche {
  bool trouve = false;
  Plan plan;
  unsigned clesPrises = 0;     // every key taken in some state reached
  bool toutesLesCles = false;  // some state reached holds every key
};

Recherche Chercher(const Regles& regles, const Etat& depart, const Interdits& interdits);

// Why no plan exists, for the level designer; the search must have failed.
std::string ExpliquerEchec(const Regles& regles, const Recherche& recherche);
// Why the level cannot be won whatever the moves (no key, covered objects, a fatal start); empty if none.
std::string ObstacleEvident(const Regles& regles);

#endif
