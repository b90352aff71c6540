// The solver's picture of a level: the game's cell codes on a dense grid, the ball's start and the objects.
#ifndef VIRELUNE_SOLVEUR_GRILLE_H
#define VIRELUNE_SOLVEUR_GRILLE_H

#include <cstdint>
#include <string>
#include <vector>

#include "niveau.h"

// A cell (world indices 0 to 199) or an axis vector; the same three ints serve both.
struct Vec3 {
  int x = 0;
  int y = 0;
  int z = 0;
};

bool operator==(const Vec3& a, const Vec3& b);
Vec3 operator+(const Vec3& a, const Vec3& b);
Vec3 operator-(const Vec3& a);
Vec3 operator*(int k, const Vec3& a);

// The six axis unit vectors, numbered 0 to 5: +x, -x, +y, -y, +z, -z.
const int NOMBRE_AXES = 6;
Vec3 Axe(int numero);
// The number of an axis unit vector, -1 for any other vector.
int NumeroAxe(const Vec3& v);

// Whether a vector of the game stands exactly on the cell, or is exactly the axis vector.
bool EstALaCellule(const Vecteur3D& v, const Vec3& cellule);

// "3 -2 1": a world cell written in the level file's coordinates, for messages to level designers.
std::string EnCoordonneesFichier(const Vec3& cellule);

// A key, trap or exit: its world cell and the gravity of the face it lies on.
struct ObjetNiveau {
  Vec3 cellule;
  Vec3 pesenteur;
};

class Grille {
 public:
  Grille();

  // Later codes replace earlier ones, as in the game's reader; cells outside the grid are left alone.
  void PoserCode(const Vec3& cellule, int code);
  // CASE_VIDE outside the grid: the game treats the outside as void.
  int Code(const Vec3& cellule) const;
  bool EstBoite(const Vec3& cellule) const { return Code(cellule) == CASE_BOITE; }

  Vec3 m_depart;           // ball start, world cell
  Vec3 m_pesenteurDepart;  // as read: not necessarily an axis unit vector
  Vec3 m_directionDepart;
  std::vector<ObjetNiveau> m_cles;  // in the level's order
  std::vector<ObjetNiveau> m_pieges;
  std::vector<ObjetNiveau> m_sorties;

 private:
  std::vector<std::uint8_t> m_codes;  // one byte a cell, indexed x * 40000 + y * 200 + z
};

#endif
