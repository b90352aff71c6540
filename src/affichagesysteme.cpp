// The display on Linux: X11 or Wayland named by the environment, Xlib's lost connection, Mesa's llvmpipe.
#include "affichagesysteme.h"

#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>

#include "ouverturefenetre.h"

namespace {

const char* const MESSAGE_AFFICHAGE_PERDU = "Affichage perdu : la connexion à l'écran est rompue, le jeu s'arrête";

bool VariableDefinie(const char* nom) {
  const char* valeur = std::getenv(nom);
  return valeur != nullptr && valeur[0] != '\0';
}

// Xlib's own handler of a lost connection calls exit, whose handlers (SDL_Quit among them) then wait for
// ever on the dead connection; this one says so and ends the process at once.
int FinSurPerteAffichage(void*) {
  std::printf("%s\n", MESSAGE_AFFICHAGE_PERDU);
  std::fflush(stdout);
  std::_Exit(1);
}

}  // namespace

bool AffichageAnnonce() {
  return VariableDefinie("DISPLAY") || VariableDefinie("WAYLAND_DISPLAY") || VariableDefinie("SDL_VIDEODRIVER");
}

// Named the X display and no driver: only X11 can show the window there. Otherwise, with the display gone,
// the classic SDL 1.2 would take over the terminal with a text-mode driver before the game could refuse it.
void ChoisirPiloteVideo() {
  if (VariableDefinie("DISPLAY") && !VariableDefinie("WAYLAND_DISPLAY") && !VariableDefinie("SDL_VIDEODRIVER")) {
    setenv("SDL_VIDEODRIVER", "x11", 0);
  }
}

// Installed in the Xlib that SDL loaded, when it loaded one: the game itself does not link Xlib.
void SurveillerPerteAffichage() {
  void* xlib = dlopen("libX11.so.6", RTLD_LAZY | RTLD_NOLOAD);
  if (xlib == nullptr) return;
  using Gestionnaire = int (*)(void*);
  using Installation = Gestionnaire (*)(Gestionnaire);
  auto installer = reinterpret_cast<Installation>(dlsym(xlib, "XSetIOErrorHandler"));
  if (installer != nullptr) installer(FinSurPerteAffichage);
  dlclose(xlib);
}

void DessinLogicielSansFils() {
  if (!VariableDefinie("LP_NUM_THREADS")) setenv("LP_NUM_THREADS", "0", 1);
}
