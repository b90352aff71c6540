// Cell codes of a level on a dense grid, and the small vector arithmetic of cells and axes.
#include "grille.h"

#include <sstream>

// Keeps a level's cell codes in one flat array and does the integer arithmetic on cells and axes.
// PoserCode and Code both check the bounds before Indice computes a position, so outside cells are
// never stored and read as empty.
bool operator==(const Vec3& a, const Vec3& b) { return a.x == b.x && a.y == b.y && a.z == b.z; }
Vec3 operator+(const Vec3& a, const Vec3& b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
Vec3 operator-(const Vec3& a) { return {-a.x, -a.y, -a.z}; }
Vec3 operator*(int k, const Vec3& a) { return {k * a.x, k * a.y, k * a.z}; }

// The number must be from 0 to 5; it is not checked here.
Vec3 Axe(int numero) {
  static const Vec3 AXES[NOMBRE_AXES] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
  return AXES[numero];
}

int NumeroAxe(const Vec3& v) {
  for (int numero = 0; numero < NOMBRE_AXES; ++numero) {
    if (Axe(numero) == v) return numero;
  }
  return -1;
}

// The comparison is exact: a coordinate of 3.5 matches neither 3 nor 4.
bool EstALaCellule(const Vecteur3D& v, const Vec3& cellule) {
  return v.x == static_cast<float>(cellule.x) && v.y == static_cast<float>(cellule.y) &&
         v.z == static_cast<float>(cellule.z);
}

std::string EnCoordonneesFichier(const Vec3& cellule) {
  std::ostringstream texte;
  texte << cellule.x - DECALAGE_GRILLE << " " << cellule.y - DECALAGE_GRILLE << " " << cellule.z - DECALAGE_GRILLE;
  return texte.str();
}

namespace {

// The leading :: reaches the global three-integer function, which this one's name would otherwise
// hide.
bool EstDansLaGrille(const Vec3& cellule) { return ::EstDansLaGrille(cellule.x, cellule.y, cellule.z); }

// Needs a cell inside the grid: {1, 2, 3} gives (200 + 2) * 200 + 3 = 40403.
size_t Indice(const Vec3& cellule) {
  return (static_cast<size_t>(cellule.x) * TAILLE_GRILLE + cellule.y) * TAILLE_GRILLE + cellule.z;
}

}  // namespace

Grille::Grille() : m_codes(static_cast<size_t>(TAILLE_GRILLE) * TAILLE_GRILLE * TAILLE_GRILLE, CASE_VIDE) {}

void Grille::PoserCode(const Vec3& cellule, int code) {
  if (EstDansLaGrille(cellule)) m_codes[Indice(cellule)] = static_cast<std::uint8_t>(code);
}

int Grille::Code(const Vec3& cellule) const { return EstDansLaGrille(cellule) ? m_codes[Indice(cellule)] : CASE_VIDE; }
