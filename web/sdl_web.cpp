// The SDL calls the browser's SDL emulation gets wrong for this game: surfaces in the game's own memory, the
// window's caption, and the semaphores it lacks.
#include <SDL.h>

#include <cstdlib>

#include "port_web.h"

namespace {

// Bits a mask leaves below its lowest set bit.
Uint8 Decalage(Uint32 masque) {
  Uint8 decalage = 0;
  while (masque != 0 && (masque & 1u) == 0) {
    masque >>= 1;
    ++decalage;
  }
  return decalage;
}

// Bits an 8-bit channel loses under a mask: 8 less the mask's width (8 when the format has no such channel).
Uint8 Perte(Uint32 masque) {
  masque >>= Decalage(masque);
  Uint8 bits = 0;
  while ((masque & 1u) != 0) {
    masque >>= 1;
    ++bits;
  }
  return static_cast<Uint8>(bits >= 8 ? 0 : 8 - bits);
}

SDL_PixelFormat* NouveauFormat(int profondeur, Uint32 masqueR, Uint32 masqueG, Uint32 masqueB, Uint32 masqueA) {
  SDL_PixelFormat* format = static_cast<SDL_PixelFormat*>(std::calloc(1, sizeof(SDL_PixelFormat)));
  if (format == nullptr) return nullptr;
  format->BitsPerPixel = static_cast<Uint8>(profondeur);
  format->BytesPerPixel = static_cast<Uint8>((profondeur + 7) / 8);
  format->Rmask = masqueR;
  format->Gmask = masqueG;
  format->Bmask = masqueB;
  format->Amask = masqueA;
  format->Rshift = Decalage(masqueR);
  format->Gshift = Decalage(masqueG);
  format->Bshift = Decalage(masqueB);
  format->Ashift = Decalage(masqueA);
  format->Rloss = Perte(masqueR);
  format->Gloss = Perte(masqueG);
  format->Bloss = Perte(masqueB);
  format->Aloss = Perte(masqueA);
  format->refcount = 1;
  return format;
}

}  // namespace

extern "C" {

SDL_Surface* SDL_CreateRGBSurface(Uint32 options, int largeur, int hauteur, int profondeur, Uint32 masqueR,
                                  Uint32 masqueG, Uint32 masqueB, Uint32 masqueA) {
  // True-colour formats only: the game makes no palette.
  if (largeur < 0 || hauteur < 0 || profondeur < 16 || profondeur > 32) {
    SDL_SetError("surface %d x %d x %d refusée", largeur, hauteur, profondeur);
    return nullptr;
  }
  SDL_Surface* surface = static_cast<SDL_Surface*>(std::calloc(1, sizeof(SDL_Surface)));
  SDL_PixelFormat* format = NouveauFormat(profondeur, masqueR, masqueG, masqueB, masqueA);
  // Rows padded to 4 bytes, as SDL lays them out and GL reads them by default; one byte more so that an empty
  // surface still has memory of its own.
  const int pas = (largeur * ((profondeur + 7) / 8) + 3) & ~3;
  void* pixels = std::calloc(static_cast<size_t>(pas) * static_cast<size_t>(hauteur) + 1, 1);
  if (surface == nullptr || format == nullptr || pixels == nullptr) {
    std::free(surface);
    std::free(format);
    std::free(pixels);
    SDL_SetError("mémoire épuisée");
    return nullptr;
  }
  surface->flags = options;
  surface->format = format;
  surface->w = largeur;
  surface->h = hauteur;
  surface->pitch = pas;
  surface->pixels = pixels;
  surface->clip_rect.w = largeur;
  surface->clip_rect.h = hauteur;
  surface->refcount = 1;
  return surface;
}

void SDL_FreeSurface(SDL_Surface* surface) {
  if (surface == nullptr || --surface->refcount > 0) return;
  std::free(surface->pixels);
  std::free(surface->format);
  std::free(surface);
}

int SDL_LockSurface(SDL_Surface* surface) {
  if (surface == nullptr) return -1;
  ++surface->locked;
  return 0;
}

void SDL_UnlockSurface(SDL_Surface* surface) {
  if (surface != nullptr && surface->locked > 0) --surface->locked;
}

void SDL_WM_SetCaption(const char*, const char*) {}

SDL_sem* SDL_CreateSemaphore(Uint32) {
  SDL_SetError("pas de sémaphore dans le navigateur");
  return nullptr;
}

void SDL_DestroySemaphore(SDL_sem*) {}

int SDL_SemPost(SDL_sem*) { return -1; }

int SDL_SemWaitTimeout(SDL_sem*, Uint32) { return SDL_MUTEX_TIMEDOUT; }

}  // extern "C"
