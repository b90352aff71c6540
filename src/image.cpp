// Pictures decoded by stb_image, compiled here for the game alone, into 32-bit RGBA SDL surfaces.
#include "image.h"

#include <cstring>

// Only the formats of the game's data; the decoder's functions private to this file, so that the tools and
// tests may compile their own copy of the same header; file names in UTF-8 on Windows as elsewhere.
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#define STBI_ONLY_TGA
#define STBI_ONLY_BMP
#define STBI_WINDOWS_UTF8
#include <stb_image.h>

namespace {

const int CANAUX_RGBA = 4;

// A new surface holding the decoded pixels, top row first, or nullptr (reason set) when nothing was decoded.
SDL_Surface* VersSurface(unsigned char* pixels, int largeur, int hauteur) {
  if (pixels == nullptr) {
    SDL_SetError("image illisible : %s", stbi_failure_reason());
    return nullptr;
  }
  SDL_Surface* surface = SDL_CreateRGBSurface(SDL_SWSURFACE, largeur, hauteur, 32, MASQUE_RGBA_R, MASQUE_RGBA_G,
                                              MASQUE_RGBA_B, MASQUE_RGBA_A);
  if (surface != nullptr) {
    SDL_LockSurface(surface);
    const int octetsParLigne = largeur * CANAUX_RGBA;
    for (int y = 0; y < hauteur; ++y) {
      std::memcpy(static_cast<Uint8*>(surface->pixels) + y * surface->pitch, pixels + y * octetsParLigne,
                  octetsParLigne);
    }
    SDL_UnlockSurface(surface);
  }
  stbi_image_free(pixels);
  return surface;
}

}  // namespace

SDL_Surface* ChargerImage(const char* chemin) {
  int largeur = 0, hauteur = 0, canaux = 0;
  unsigned char* pixels = stbi_load(chemin, &largeur, &hauteur, &canaux, CANAUX_RGBA);
  return VersSurface(pixels, largeur, hauteur);
}

SDL_Surface* ChargerImageEnMemoire(const unsigned char* octets, int taille) {
  int largeur = 0, hauteur = 0, canaux = 0;
  unsigned char* pixels = stbi_load_from_memory(octets, taille, &largeur, &hauteur, &canaux, CANAUX_RGBA);
  return VersSurface(pixels, largeur, hauteur);
}
