// The gamepads: opened at start-up and when plugged in, their buttons, d-pad and left stick turned into
// the key presses and releases of the keyboard keys they stand for.
#ifndef VIRELUNE_MANETTE_H
#define VIRELUNE_MANETTE_H

#include <SDL.h>

#include <vector>

// Button numbers of the pad layout: the one place that knows them. -1 is a button the layout lacks.
#ifdef __EMSCRIPTEN__
// The browsers' standard gamepad mapping, whose d-pad is four buttons.
const int BOUTON_SUD = 0;     // A
const int BOUTON_EST = 1;     // B
const int BOUTON_OUEST = 2;   // X
const int BOUTON_NORD = 3;    // Y
const int BOUTON_RETOUR = 8;  // Back or Select
const int BOUTON_START = 9;
const int BOUTON_CROIX_HAUT = 12;
const int BOUTON_CROIX_BAS = 13;
const int BOUTON_CROIX_GAUCHE = 14;
const int BOUTON_CROIX_DROITE = 15;
#else
// Linux's xpad layout, as SDL numbers an Xbox-style pad; its d-pad is hat 0.
const int BOUTON_SUD = 0;     // A
const int BOUTON_EST = 1;     // B
const int BOUTON_OUEST = 2;   // X
const int BOUTON_NORD = 3;    // Y
const int BOUTON_RETOUR = 6;  // Back
const int BOUTON_START = 7;
const int BOUTON_CROIX_HAUT = -1;
const int BOUTON_CROIX_BAS = -1;
const int BOUTON_CROIX_GAUCHE = -1;
const int BOUTON_CROIX_DROITE = -1;
#endif
const int CHAPEAU_CROIX = 0;   // the hat that is the d-pad, where the layout has one
const int AXE_HORIZONTAL = 0;  // left stick, negative to the left
const int AXE_VERTICAL = 1;    // left stick, negative forward (up)
// A stick pushed less than half its travel (32768) counts as centred.
const int ZONE_MORTE = 16384;
const int MANETTES_MAX = 8;  // pads followed at once; the events of any further pad are ignored

class Manette {
 public:
  SDL_Joystick* m_ouvertes[MANETTES_MAX];  // by SDL's joystick index, null while not open
  bool m_demarree;                         // SDL's joystick subsystem was started by Ouvrir
  // Logical keys held by each pad, one bit per key number (clavier.h), by the part of the pad holding them.
  Uint32 m_boutons[MANETTES_MAX];
  Uint32 m_croix[MANETTES_MAX];   // the hat
  Uint32 m_stickX[MANETTES_MAX];  // the left stick's horizontal axis
  Uint32 m_stickY[MANETTES_MAX];  // and its vertical one

  Manette();
  // Closes the pads and stops the joystick subsystem that Ouvrir started.
  ~Manette();
  Manette(const Manette&) = delete;
  Manette& operator=(const Manette&) = delete;

  // Starts SDL's joysticks and opens every pad found.
  void Ouvrir();
  // Opens the pads plugged in since, when the SDL in use counts them (SDL 1.2 counts only at start-up).
  void Rechercher();
  // The keyboard events a pad event stands for, releases first: none for an event that is not a pad's or
  // changes no held key. A key held by two parts or two pads is released when the last lets it go.
  std::vector<SDL_Event> Traduire(const SDL_Event& evenement);

 private:
  Uint32 Tenues() const;  // logical keys held by any part of any pad
  void Noter(const SDL_Event& evenement);
};

#endif
