// Drawing helpers shared by the objects lying in the level's cells: placement, turns toward gravity, shadows.
#ifndef VIRELUNE_DESSINOBJETS_H
#define VIRELUNE_DESSINOBJETS_H

#include <SDL.h>

#include "quaternion.h"
#include "vecteur3D.h"

// Translates by position + k x direction, computed in double precision.
void TranslateDecale(const Vecteur3D* position, double k, const Vecteur3D* direction);

// Turns a model drawn with its down axis along -z so that down follows the gravity g (a unit axis vector):
// 90 degrees about (g.y, -g.x, 0) for a sideways gravity, 180 degrees about y for +z, nothing for -z.
void TourneVersPesenteur(const Vecteur3D* pesenteur);

// glRotatef with the quaternion's angle (degrees) and axis.
void TourneQuaternion(Quaternion* orientation);

// Angle in degrees, within [0, 360), reached at ms milliseconds by a spin of one degree every
// msParDegre milliseconds. Kept below a full turn so that float precision holds however long the game runs.
double DegresTournes(Uint32 ms, double msParDegre);

// Textured square of half side demiCote lying distance along the gravity g from the current origin,
// perpendicular to it and wound counter-clockwise as seen from the side opposite to g, so that it
// faces a viewer above the floor. A gravity that is not one of the six unit axis vectors draws nothing.
void DessineOmbre(const Vecteur3D* pesenteur, float demiCote, float distance);

#endif
