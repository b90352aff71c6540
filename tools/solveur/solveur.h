// Solving a level file: the designer's remarks, the search, and the proof of the plan on the real engine.
#ifndef VIRELUNE_SOLVEUR_SOLVEUR_H
#define VIRELUNE_SOLVEUR_SOLVEUR_H

#include <string>
#include <vector>

#include "lecture.h"
#include "recherche.h"
#include "rejeu.h"

struct Solution {
  bool gagne = false;
  std::vector<Remarque> remarques;  // warnings for the designer, whatever the outcome
  std::string raison;               // why the level cannot be won, when gagne is false
  std::string script;               // the confirmed script, when gagne is true
  double tempsMs = 0;               // countdown used by the confirmed script, milliseconds
  double resteMs = 0;               // countdown left at the win, milliseconds
  size_t etapes = 0;                // moves of the confirmed plan
  int essais = 0;                   // plans played on the engine
  // What the level asks of the player, when asked for: the confirmed plan's moves and, from the same
  // search, the states reached within the countdown and the dead ends among them.
  BilanDuPlan bilan;
  unsigned etatsAtteints = 0;
  unsigned impasses = 0;
  unsigned impassesEnChemin = 0;
};

// Searches the level's fastest plan, plays it on the engine and replays the script from scratch; a
// plan the engine does not confirm is left out and the next best one tried.
// With Etendue::CompteARebours the search also counts the states and dead ends of the whole countdown.
Solution Resoudre(const OptionsRejeu& options, Etendue etendue = Etendue::Plan);

// One line of JSON: the times, the plan's moves by kind, drop heights and gravities, states and dead ends.
std::string StatistiquesEnJSON(const Solution& solution);

#endif
