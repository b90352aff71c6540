// Gradient noise and fractal sums used by the procedural textures (clouds, stone, sea).
#ifndef GENERATEUR_BRUIT_H
#define GENERATEUR_BRUIT_H

#include <cstdint>

// Smooth gradient noise in about [-1, 1], one feature per unit; the seed picks an independent field.
double Bruit2(double x, double y, std::uint32_t graine);

// Sum of `octaves` layers of Bruit2, each twice as fine and `persistance` times as strong; about [-1, 1].
double Fractal2(double x, double y, std::uint32_t graine, int octaves, double persistance = 0.5);

#endif
