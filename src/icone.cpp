// The window's icon, read from the PNG bytes of the desktop entry's 32 x 32 icon built into the program.
#include "icone.h"

#include <SDL.h>

#include <cstdio>

#include "image.h"

namespace {
const unsigned char ICONE_PNG[] = {
#include "icone_png.inc"
};
}  // namespace

void PoserIconeFenetre() {
  SDL_Surface* icone = ChargerImageEnMemoire(ICONE_PNG, sizeof ICONE_PNG);
  if (icone == nullptr) {
    printf("Icône de la fenêtre illisible : %s\n", SDL_GetError());
    return;
  }
  SDL_WM_SetIcon(icone, nullptr);
  SDL_FreeSurface(icone);
}
