// Test support: level-file lines for hand-built levels.
#include "lignes_niveau.h"

#include "niveau.h"

// Turns numbers into level-file text, each helper building on Ligne, whose closing newline lets
// results be joined with +.
std::string Ligne(int type, int x, int y, int z, int gx, int gy, int gz) {
  std::string ligne = std::to_string(type);
  for (const int champ : {x, y, z, gx, gy, gz}) {
    ligne += ' ';
    ligne += std::to_string(champ);
  }
  return ligne + "\n";
}

// Dalle(0, 1, 0, 2, 5) gives 2 x 3 = 6 lines, y changing fastest; a reversed range gives an empty
// string.
std::string Dalle(int x0, int x1, int y0, int y1, int z) {
  std::string lignes;
  for (int x = x0; x <= x1; ++x) {
    for (int y = y0; y <= y1; ++y) lignes += Ligne(TYPE_BOITE, x, y, z, 0, 0, 0);
  }
  return lignes;
}

std::string Rangee(int x0, int x1, int y, int z) { return Dalle(x0, x1, y, y, z); }

std::string DepartSurLeDessus(int x, int y, int z) {
  return Ligne(TYPE_BALLON, x, y, z, 0, 0, 0) + Ligne(TYPE_PESENTEUR, 0, 0, -1, 0, 0, 0) +
         Ligne(TYPE_DIRECTION, 1, 0, 0, 0, 0, 0);
}
