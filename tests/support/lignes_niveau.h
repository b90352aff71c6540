// Test support: the lines of a level file, written for the tests' small hand-built levels.
#ifndef VIRELUNE_TESTS_LIGNES_NIVEAU_H
#define VIRELUNE_TESTS_LIGNES_NIVEAU_H

#include <string>

// One level-file line: its type, cell and gravity (down by default), in file coordinates.
std::string Ligne(int type, int x, int y, int z, int gx = 0, int gy = 0, int gz = -1);
// Level-file lines for every box of the block from (x0, y0) to (x1, y1) at height z, both ends included.
std::string Dalle(int x0, int x1, int y0, int y1, int z);
// Level-file lines for a row of boxes along X from x0 to x1 included, at file (y, z).
std::string Rangee(int x0, int x1, int y = 0, int z = 0);
// Level-file lines that start the ball at file (x, y, z) with gravity -Z and direction +X.
std::string DepartSurLeDessus(int x, int y, int z);

#endif
