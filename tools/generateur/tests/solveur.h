// Shortest winning route through a level, with the game's movement rules and their durations.
#ifndef GENERATEUR_SOLVEUR_H
#define GENERATEUR_SOLVEUR_H

#include "carte_niveau.h"

#include <string>
#include <vector>

// Durations in seconds, from the ball's and the camera's timings: a step is one cell at 6 cells/s; a
// turn waits for the camera's 300 ms quarter turn; a climb waits for the camera turn that starts when
// the ball touches the wall (0.058 s + 0.3 s); a descent waits for the one that starts at the edge
// (0.083 s + 0.3 s); a jump across lasts until the 500 ms jump ends; a fall adds the camera's tilt
// down and back up.
constexpr double DUREE_PAS = 1.0 / 6.0, DUREE_VIRAGE = 0.30, DUREE_MONTEE = 0.36, DUREE_DESCENTE = 0.39,
                 DUREE_SAUT = 0.50, DUREE_CHUTE_CAMERA = 0.60;

struct Solution {
    bool gagnable = false;
    double duree = 0.0;              // seconds, at the best pace
    std::vector<std::string> etapes; // the moves, in order
};

Solution Resoudre(const CarteNiveau& carte);

#endif
