// Reads a level file as the game does, and tells the level designer which lines the game ignores and why.
#ifndef VIRELUNE_SOLVEUR_LECTURE_H
#define VIRELUNE_SOLVEUR_LECTURE_H

#include <string>
#include <vector>

#include "grille.h"

struct Remarque {
  int ligne;          // 1 for the first line of the file; 0 for remarks about the level as a whole
  std::string texte;  // one sentence for the level designer
};

struct NiveauLu {
  Grille grille;
  std::vector<Remarque> remarques;
};

// Reads the text of a level file with the game's rules: exactly seven integers separated by single
// blanks, later lines winning, capacities of 5 keys, 10 traps, 10 diamonds, 3 exits and 249 boxes,
// and lines naming a cell outside the grid dropped.
NiveauLu LireTexteNiveau(const std::string& texte);
// The same from a file; false (and nothing read) when the file cannot be opened.
bool LireFichierNiveau(const std::string& chemin, NiveauLu* niveau);

// Remarks on the start: gravity and direction must be perpendicular axis unit vectors, and the ball
// should stand on a box.
std::vector<Remarque> VerifierDepart(const Grille& grille);

#endif
