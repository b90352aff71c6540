// The game's window carries the desktop entry's icon, pixel for pixel.
#include <gtest/gtest.h>

// After the test framework: Xlib defines macros (None, Bool) that its templates use as names.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <cstring>
#include <vector>

#include "moteurdejeu.h"

namespace {

const char* const ICONE_DU_BUREAU = "packaging/icones/virelune-32.png";

// _NET_WM_ICON of the window: width, height, then one ARGB value a pixel, row by row; empty when absent.
std::vector<unsigned long> IconeDeLaFenetre(Display* affichage, Window fenetre) {
  Atom type = None;
  int format = 0;
  unsigned long nombre = 0, reste = 0;
  unsigned char* donnees = nullptr;
  const Atom icone = XInternAtom(affichage, "_NET_WM_ICON", False);
  std::vector<unsigned long> valeurs;
  if (XGetWindowProperty(affichage, fenetre, icone, 0, 1 << 20, False, XA_CARDINAL, &type, &format, &nombre, &reste,
                         &donnees) == Success &&
      donnees != nullptr && format == 32) {
    const unsigned long* longs = reinterpret_cast<const unsigned long*>(donnees);
    valeurs.assign(longs, longs + nombre);
  }
  if (donnees != nullptr) XFree(donnees);
  return valeurs;
}

TEST(Icone, LaFenetreDuJeuPorteLIconeDuBureau) {
  OuvrirFenetreDeJeu();
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  ASSERT_EQ(SDL_GetWMInfo(&info), 1) << SDL_GetError();
  const Window fenetre = info.info.x11.wmwindow != 0 ? info.info.x11.wmwindow : info.info.x11.window;
  const std::vector<unsigned long> valeurs = IconeDeLaFenetre(info.info.x11.display, fenetre);

  SDL_Surface* attendue = IMG_Load(ICONE_DU_BUREAU);
  ASSERT_NE(attendue, nullptr) << IMG_GetError();
  ASSERT_EQ(valeurs.size(), 2u + static_cast<unsigned>(attendue->w * attendue->h));
  EXPECT_EQ(valeurs[0], static_cast<unsigned long>(attendue->w));
  EXPECT_EQ(valeurs[1], static_cast<unsigned long>(attendue->h));
  int differents = 0;
  int transparents = 0;
  SDL_LockSurface(attendue);
  for (int y = 0; y < attendue->h; ++y) {
    for (int x = 0; x < attendue->w; ++x) {
      const Uint8* octets =
          static_cast<const Uint8*>(attendue->pixels) + y * attendue->pitch + x * attendue->format->BytesPerPixel;
      Uint32 pixel = 0;
      memcpy(&pixel, octets, attendue->format->BytesPerPixel);
      Uint8 r, g, b, a;
      SDL_GetRGBA(pixel, attendue->format, &r, &g, &b, &a);
      if (a == 0) {
        ++transparents;  // a transparent pixel's colour does not show
        if ((valeurs[2 + y * attendue->w + x] >> 24) != 0) ++differents;
        continue;
      }
      const unsigned long argb = (static_cast<unsigned long>(a) << 24) | (r << 16) | (g << 8) | b;
      if ((valeurs[2 + y * attendue->w + x] & 0xffffffffUL) != argb) ++differents;
    }
  }
  SDL_UnlockSurface(attendue);
  SDL_FreeSurface(attendue);
  EXPECT_EQ(differents, 0);
  EXPECT_GT(transparents, 0);  // the round corners: the icon keeps its transparency
}

}  // namespace
