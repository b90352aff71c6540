// Plays a plan on the real engine, pressing each key as soon as the game is ready for it, and records the script.
#ifndef VIRELUNE_SOLVEUR_PILOTE_H
#define VIRELUNE_SOLVEUR_PILOTE_H

#include <string>
#include <vector>

#include "recherche.h"
#include "rejeu.h"
#include "script.h"

struct Conduite {
  bool gagne = false;
  Script script;            // every key event routed, at the simulated millisecond it was routed
  bool horsDuPlan = false;  // the game left the plan: etapeFautive names the move it did not play as planned
  size_t etapeFautive = 0;
  std::string raison;  // what went wrong, empty on a win
  // Per move played to its end: milliseconds from its first key to the frame the game was ready again.
  std::vector<Uint32> dureesMs;
  EtatFinal fin;  // the engine's state when the run stopped
};

// Drives the engine frame by frame from simulated time 0: the menu and the opening fly-over first, as a
// player does, then each move of the plan once the ball is at rest and the camera still.
Conduite Conduire(const OptionsRejeu& options, const Plan& plan);

// The script as virelune-replay reads it, after the given comment lines.
std::string TexteDuScript(const Script& script, const std::string& commentaires);

#endif
