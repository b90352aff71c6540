// The 162 unit vertex normals of the MD2 format, in the order its normal byte indexes them.
#ifndef GENERATEUR_NORMALES_MD2_H
#define GENERATEUR_NORMALES_MD2_H

constexpr int NOMBRE_NORMALES_MD2 = 162;

// The same table the game reads models with, so the generator picks exactly the normals the game draws.
constexpr float NORMALES_MD2[NOMBRE_NORMALES_MD2][3] = {
#include "normalesMD2.inc"
};

#endif
