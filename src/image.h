// Pictures decoded by stb_image into SDL surfaces: the same pixels from the same file on every platform.
#ifndef VIRELUNE_IMAGE_H
#define VIRELUNE_IMAGE_H

#include <SDL.h>

// Pixel masks of a 32-bit surface whose bytes lie as R, G, B, A in memory on a little-endian machine: the
// layout OpenGL takes as GL_RGBA, GL_UNSIGNED_BYTE.
const Uint32 MASQUE_RGBA_R = 0x000000FF;
const Uint32 MASQUE_RGBA_G = 0x0000FF00;
const Uint32 MASQUE_RGBA_B = 0x00FF0000;
const Uint32 MASQUE_RGBA_A = 0xFF000000;

// A PNG, JPEG, TGA or BMP picture, recognised by its content whatever its name, as a new 32-bit RGBA surface
// (masks above; opaque pictures get alpha 255) that the caller frees. nullptr when the file is missing or
// cannot be decoded, with the reason in SDL_GetError.
SDL_Surface* ChargerImage(const char* chemin);

// The same from a picture's bytes held in memory.
SDL_Surface* ChargerImageEnMemoire(const unsigned char* octets, int taille);

#endif
