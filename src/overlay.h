// The flat 640 x 480 space in which text, head-up display and menu are drawn over the 3D picture.
#ifndef VIRELUNE_OVERLAY_H
#define VIRELUNE_OVERLAY_H

// Size of the overlay space in its own units, whatever the window size; origin bottom left, y up.
const float LARGEUR_OVERLAY = 640.0f;
const float HAUTEUR_OVERLAY = 480.0f;

// Saves both matrices and sets the overlay projection with lighting and depth testing off,
// so that 2D drawing lies on top of the scene; ends in modelview mode.
void DebutOverlay();

// Restores the matrices saved by DebutOverlay (ending in modelview mode) and turns lighting and
// depth testing back on for the 3D scene.
void FinOverlay();

#endif
