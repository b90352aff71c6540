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

// Reads a level file with the game's own reader, and turns each line that reader sets aside, or keeps
// with a flaw, into a remark quoting the line; false (and nothing read) when the file cannot be opened.
// No GL call is made: a level may be read before, after or without the engine's window.
bool LireFichierNiveau(const std::string& chemin, NiveauLu* niveau);

// Remarks on the start: gravity and direction must be perpendicular axis unit vectors, and the ball
// should stand on a box.
std::vector<Remarque> VerifierDepart(const Grille& grille);

#endif
