// Small software renderer that shows a model with its skin on the review sheet.
#ifndef GENERATEUR_APERCU_H
#define GENERATEUR_APERCU_H

#include "image.h"
#include "md2.h"

// One frame seen from `azimut` degrees around z and `elevation` degrees above the xy plane, fitted into
// a square picture of `taille` pixels; back faces culled as the game does, lit from the viewer's left.
Image ApercuModele(const Maillage& maillage, int frame, const Image& peau, double azimut, double elevation, int taille);

#endif
