// Test support: the pad attached through SDL 2's virtual joysticks, found in the SDL 2 that SDL 1.2 runs on.
#include "manette_virtuelle.h"

#include <dlfcn.h>

#include <cstdlib>

namespace {

// Creates a virtual game pad through SDL 2 functions looked up at run time, and changes its state
// on request. The first call to Instance loads the functions into g_sdl2, starts the joystick
// subsystem, then attaches and opens the pad; a step that fails leaves its message in m_erreur.
// Appliquer uses those pointers and the opened pad unchecked, so Erreur() must be empty before a
// gesture is applied.
const Uint32 SDL2_INIT_JOYSTICK = 0x200;
const int SDL2_JOYSTICK_TYPE_GAMECONTROLLER = 1;
const int NOMBRE_AXES = 6;
const int NOMBRE_BOUTONS = 11;
const int NOMBRE_CHAPEAUX = 1;

// The SDL 2 calls the pad needs, by their SDL 2 names.
struct Sdl2 {
  int (*InitSubSystem)(Uint32);
  int (*JoystickAttachVirtual)(int, int, int, int);
  void* (*JoystickOpen)(int);
  int (*JoystickSetVirtualAxis)(void*, int, Sint16);
  int (*JoystickSetVirtualButton)(void*, int, Uint8);
  int (*JoystickSetVirtualHat)(void*, int, Uint8);
  const char* (*GetError)();
};

template <typename F>
bool Trouver(void* bibliotheque, const char* nom, F* fonction) {
  *fonction = reinterpret_cast<F>(dlsym(bibliotheque, nom));
  return *fonction != nullptr;
}

Sdl2 g_sdl2 = {};

bool ChargerSdl2() {
  // When the process already has this library loaded, dlopen returns that same copy, so the pad
  // joins the SDL 2 already running. The handle is never closed, as the function pointers need the
  // library to stay loaded.
  void* bibliotheque = dlopen("libSDL2-2.0.so.0", RTLD_NOW);
  return bibliotheque != nullptr && Trouver(bibliotheque, "SDL_InitSubSystem", &g_sdl2.InitSubSystem) &&
         Trouver(bibliotheque, "SDL_JoystickAttachVirtual", &g_sdl2.JoystickAttachVirtual) &&
         Trouver(bibliotheque, "SDL_JoystickOpen", &g_sdl2.JoystickOpen) &&
         Trouver(bibliotheque, "SDL_JoystickSetVirtualAxis", &g_sdl2.JoystickSetVirtualAxis) &&
         Trouver(bibliotheque, "SDL_JoystickSetVirtualButton", &g_sdl2.JoystickSetVirtualButton) &&
         Trouver(bibliotheque, "SDL_JoystickSetVirtualHat", &g_sdl2.JoystickSetVirtualHat) &&
         Trouver(bibliotheque, "SDL_GetError", &g_sdl2.GetError);
}

}  // namespace

Geste Bouton(Uint32 ms, int bouton, bool enfonce) { return {ms, PartieDeManette::Bouton, bouton, enfonce ? 1 : 0}; }
// The hat number is 0, the pad having a single hat.
Geste Chapeau(Uint32 ms, int position) { return {ms, PartieDeManette::Chapeau, 0, position}; }
Geste Axe(Uint32 ms, int axe, int valeur) { return {ms, PartieDeManette::Axe, axe, valeur}; }

ManetteVirtuelle& ManetteVirtuelle::Instance() {
  static ManetteVirtuelle manette;
  return manette;
}

// The joystick subsystem started here stays up while the game starts and stops its own, so the pad lives
// as long as the test program.
ManetteVirtuelle::ManetteVirtuelle() : m_manette(nullptr) {
  // Set before the subsystem starts, so that SDL finds it at initialisation; the last 1 replaces a
  // value already in the environment.
  setenv("SDL_JOYSTICK_ALLOW_BACKGROUND_EVENTS", "1", 1);
  if (!ChargerSdl2()) {
    m_erreur = "SDL 2 et ses manettes virtuelles introuvables sous la SDL 1.2 utilisée";
    return;
  }
  if (g_sdl2.InitSubSystem(SDL2_INIT_JOYSTICK) != 0) {
    m_erreur = g_sdl2.GetError();
    return;
  }
  const int indice =
      g_sdl2.JoystickAttachVirtual(SDL2_JOYSTICK_TYPE_GAMECONTROLLER, NOMBRE_AXES, NOMBRE_BOUTONS, NOMBRE_CHAPEAUX);
  if (indice >= 0) m_manette = g_sdl2.JoystickOpen(indice);
  // One check covers both failures: a negative index skips the opening and leaves m_manette null.
  if (m_manette == nullptr) m_erreur = g_sdl2.GetError();
}

void ManetteVirtuelle::Appliquer(const Geste& geste) {
  // The gesture's ms is not read: the state changes at once, and the caller must choose the
  // moment.
  switch (geste.partie) {
    case PartieDeManette::Bouton:
      g_sdl2.JoystickSetVirtualButton(m_manette, geste.numero, static_cast<Uint8>(geste.valeur));
      break;
    case PartieDeManette::Chapeau:
      g_sdl2.JoystickSetVirtualHat(m_manette, geste.numero, static_cast<Uint8>(geste.valeur));
      break;
    case PartieDeManette::Axe:
      g_sdl2.JoystickSetVirtualAxis(m_manette, geste.numero, static_cast<Sint16>(geste.valeur));
      break;
  }
}

void ManetteVirtuelle::AuRepos() {
  // The time 0 is only a filler, as Appliquer does not use it.
  for (int i = 0; i < NOMBRE_BOUTONS; ++i) Appliquer(Bouton(0, i, false));
  for (int i = 0; i < NOMBRE_AXES; ++i) Appliquer(Axe(0, i, 0));
  Appliquer(Chapeau(0, SDL_HAT_CENTERED));
}
