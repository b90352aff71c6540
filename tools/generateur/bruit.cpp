// Gradient noise on an integer lattice with hashed gradients: no tables, the same values on every machine.
#include "bruit.h"

#include <cmath>

namespace {

std::uint32_t Melange(std::int64_t ix, std::int64_t iy, std::uint32_t graine) {
  std::uint64_t h = static_cast<std::uint64_t>(ix) * 0x9E3779B97F4A7C15ull;
  h ^= static_cast<std::uint64_t>(iy) * 0xC2B2AE3D27D4EB4Full;
  h ^= graine * 0x165667B19E3779F9ull;
  h ^= h >> 29;
  h *= 0xBF58476D1CE4E5B9ull;
  h ^= h >> 32;
  return static_cast<std::uint32_t>(h);
}

// Dot product of the lattice point's gradient (one of 16 directions) with the offset to it.
double Contribution(std::int64_t ix, std::int64_t iy, double dx, double dy, std::uint32_t graine) {
  const double angle = (Melange(ix, iy, graine) & 15u) * (2.0 * M_PI / 16.0);
  return std::cos(angle) * dx + std::sin(angle) * dy;
}

double Lissage(double t) { return t * t * t * (t * (t * 6.0 - 15.0) + 10.0); }

}  // namespace

double Bruit2(double x, double y, std::uint32_t graine) {
  const double fx = std::floor(x), fy = std::floor(y);
  const auto ix = static_cast<std::int64_t>(fx), iy = static_cast<std::int64_t>(fy);
  const double dx = x - fx, dy = y - fy;
  const double a = Contribution(ix, iy, dx, dy, graine);
  const double b = Contribution(ix + 1, iy, dx - 1.0, dy, graine);
  const double c = Contribution(ix, iy + 1, dx, dy - 1.0, graine);
  const double d = Contribution(ix + 1, iy + 1, dx - 1.0, dy - 1.0, graine);
  const double u = Lissage(dx), v = Lissage(dy);
  // The raw range is about ±0.7; scale it to about ±1.
  return 1.4 * ((a + (b - a) * u) + ((c + (d - c) * u) - (a + (b - a) * u)) * v);
}

double Fractal2(double x, double y, std::uint32_t graine, int octaves, double persistance) {
  double somme = 0.0, poids = 1.0, total = 0.0;
  for (int i = 0; i < octaves; ++i) {
    somme += poids * Bruit2(x, y, graine + 1013u * static_cast<std::uint32_t>(i));
    total += poids;
    poids *= persistance;
    x *= 2.0;
    y *= 2.0;
  }
  return somme / total;
}
