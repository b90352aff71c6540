// How the model skins are laid out, shared by the skin pictures and the models' texture coordinates.
// Coordinates here are fractions of the picture, u from the left and v from the top row.
#ifndef GENERATEUR_PEAUX_H
#define GENERATEUR_PEAUX_H

// The key and the gem use a lit-sphere skin: the pixel at (0.5 + 0.5 nx, 0.5 - 0.5 nz) shows how a surface
// of normal n looks, so the models take their coordinates from their normals.
constexpr int TAILLE_PEAU_CLE = 128, TAILLE_PEAU_DIAMANT = 128;

// The spike skin: the plate's top face fills the upper half (plate x from -DEMI_PLAQUE to +DEMI_PLAQUE in
// model units maps to u 0..1, y to v 0.5..0), then a band for the plate's sides, then the spike metal
// from its foot (V_PIED_CLOU) to its tip (V_POINTE_CLOU).
constexpr int TAILLE_PEAU_CLOUS = 256;
constexpr double DEMI_PLAQUE = 4.0;
constexpr double V_HAUT_CHANT = 0.50, V_BAS_CHANT = 0.56;
constexpr double V_PIED_CLOU = 0.62, V_POINTE_CLOU = 0.97;

// Spike centres along x and along y on the plate, model units: a 4 x 4 grid.
constexpr double POSITIONS_CLOUS[4] = {-3.0, -1.0, 1.0, 3.0};
constexpr double DEMI_BASE_CLOU = 0.45;

#endif
