// The game's window carries the desktop entry's icon, pixel for pixel.
#include <gtest/gtest.h>

// After the test framework: Xlib defines macros (None, Bool) that its templates use as names.
#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <stb/stb_image.h>

#include <vector>

#include "ouverturefenetre.h"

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

  int largeur = 0, hauteur = 0, canaux = 0;
  unsigned char* attendue = stbi_load(ICONE_DU_BUREAU, &largeur, &hauteur, &canaux, 4);
  ASSERT_NE(attendue, nullptr) << stbi_failure_reason();
  ASSERT_EQ(valeurs.size(), 2u + static_cast<unsigned>(largeur * hauteur));
  EXPECT_EQ(valeurs[0], static_cast<unsigned long>(largeur));
  EXPECT_EQ(valeurs[1], static_cast<unsigned long>(hauteur));
  int differents = 0;
  int transparents = 0;
  for (int i = 0; i < largeur * hauteur; ++i) {
    const unsigned long r = attendue[4 * i], g = attendue[4 * i + 1], b = attendue[4 * i + 2], a = attendue[4 * i + 3];
    const unsigned long recue = valeurs[2 + i] & 0xffffffffUL;
    if (a == 0) {
      ++transparents;  // a transparent pixel's colour does not show
      if ((recue >> 24) != 0) ++differents;
      continue;
    }
    if (recue != ((a << 24) | (r << 16) | (g << 8) | b)) ++differents;
  }
  stbi_image_free(attendue);
  EXPECT_EQ(differents, 0);
  EXPECT_GT(transparents, 0);  // the round corners: the icon keeps its transparency
}

}  // namespace
