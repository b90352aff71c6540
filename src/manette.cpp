// The gamepads and the keyboard keys their buttons, d-pad and left stick stand for.
#include "manette.h"

#include <cstdio>

#include "clavier.h"

namespace {

struct BoutonLie {
  int bouton;
  int touche;  // logical key
};

// Cursor up is the forward key in play and the previous entry in the menu, as on the keyboard; no button
// quits: the menu's "Quitter" does.
const BoutonLie BOUTONS[] = {
    {BOUTON_SUD, TOUCHE_SAUTER},          {BOUTON_EST, TOUCHE_PENCHER},        {BOUTON_OUEST, TOUCHE_SURVOL},
    {BOUTON_NORD, TOUCHE_MUSIQUE},        {BOUTON_START, TOUCHE_ENTREE},       {BOUTON_RETOUR, TOUCHE_RECOMMENCER},
    {BOUTON_CROIX_HAUT, TOUCHE_AVANCER},  {BOUTON_CROIX_BAS, TOUCHE_MENU_BAS}, {BOUTON_CROIX_GAUCHE, TOUCHE_GAUCHE},
    {BOUTON_CROIX_DROITE, TOUCHE_DROITE},
};

Uint32 Bit(int touche) { return Uint32(1) << touche; }

Uint32 ToucheDuBouton(int bouton) {
  for (const BoutonLie& lien : BOUTONS) {
    if (lien.bouton == bouton) return Bit(lien.touche);
  }
  return 0;
}

Uint32 TouchesDuChapeau(Uint8 position) {
  Uint32 touches = 0;
  if (position & SDL_HAT_UP) touches |= Bit(TOUCHE_AVANCER);
  if (position & SDL_HAT_DOWN) touches |= Bit(TOUCHE_MENU_BAS);
  if (position & SDL_HAT_LEFT) touches |= Bit(TOUCHE_GAUCHE);
  if (position & SDL_HAT_RIGHT) touches |= Bit(TOUCHE_DROITE);
  return touches;
}

// The key of the side the stick is pushed to, none inside the dead zone.
Uint32 ToucheDeLAxe(Sint16 valeur, int toucheNegative, int touchePositive) {
  if (valeur <= -ZONE_MORTE) return Bit(toucheNegative);
  if (valeur >= ZONE_MORTE) return Bit(touchePositive);
  return 0;
}

SDL_Event EvenementClavier(int touche, bool appui) {
  SDL_Event evenement = {};
  evenement.type = appui ? SDL_KEYDOWN : SDL_KEYUP;
  evenement.key.state = appui ? SDL_PRESSED : SDL_RELEASED;
  evenement.key.keysym.sym = Clavier::CodeDe(touche);
  return evenement;
}

// The index of the pad an event comes from, -1 for an event that is not a pad's or a pad not followed.
int IndiceDeLaManette(const SDL_Event& evenement) {
  int indice = -1;
  switch (evenement.type) {
    case SDL_JOYBUTTONDOWN:
    case SDL_JOYBUTTONUP: indice = evenement.jbutton.which; break;
    case SDL_JOYHATMOTION: indice = evenement.jhat.which; break;
    case SDL_JOYAXISMOTION: indice = evenement.jaxis.which; break;
    default: return -1;
  }
  return indice < MANETTES_MAX ? indice : -1;
}

}  // namespace

Manette::Manette() : m_ouvertes(), m_demarree(false), m_boutons(), m_croix(), m_stickX(), m_stickY() {}

Manette::~Manette() {
  for (SDL_Joystick*& manette : m_ouvertes) {
    if (manette != nullptr) SDL_JoystickClose(manette);
    manette = nullptr;
  }
#ifndef __EMSCRIPTEN__
  // The browser's SDL cannot stop its joysticks: it would only say so on the console.
  if (m_demarree) SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
#endif
}

void Manette::Ouvrir() {
  if (m_demarree) return;
  if (SDL_InitSubSystem(SDL_INIT_JOYSTICK) != 0) {
    printf("Manettes indisponibles : %s\n", SDL_GetError());
    return;
  }
  m_demarree = true;
  SDL_JoystickEventState(SDL_ENABLE);
  Rechercher();
}

void Manette::Rechercher() {
  if (!m_demarree) return;
  const int nombre = SDL_NumJoysticks();
  for (int i = 0; i < nombre && i < MANETTES_MAX; ++i) {
    if (m_ouvertes[i] == nullptr) m_ouvertes[i] = SDL_JoystickOpen(i);
  }
}

Uint32 Manette::Tenues() const {
  Uint32 touches = 0;
  for (int i = 0; i < MANETTES_MAX; ++i) touches |= m_boutons[i] | m_croix[i] | m_stickX[i] | m_stickY[i];
  return touches;
}

void Manette::Noter(const SDL_Event& evenement) {
  const int i = IndiceDeLaManette(evenement);
  if (i < 0) return;
  switch (evenement.type) {
    case SDL_JOYBUTTONDOWN: m_boutons[i] |= ToucheDuBouton(evenement.jbutton.button); break;
    case SDL_JOYBUTTONUP: m_boutons[i] &= ~ToucheDuBouton(evenement.jbutton.button); break;
    case SDL_JOYHATMOTION:
      if (evenement.jhat.hat == CHAPEAU_CROIX) m_croix[i] = TouchesDuChapeau(evenement.jhat.value);
      break;
    case SDL_JOYAXISMOTION:
      if (evenement.jaxis.axis == AXE_HORIZONTAL) {
        m_stickX[i] = ToucheDeLAxe(evenement.jaxis.value, TOUCHE_GAUCHE, TOUCHE_DROITE);
      } else if (evenement.jaxis.axis == AXE_VERTICAL) {
        m_stickY[i] = ToucheDeLAxe(evenement.jaxis.value, TOUCHE_AVANCER, TOUCHE_MENU_BAS);
      }
      break;
    default: break;
  }
}

std::vector<SDL_Event> Manette::Traduire(const SDL_Event& evenement) {
  const Uint32 avant = Tenues();
  Noter(evenement);
  const Uint32 apres = Tenues();
  std::vector<SDL_Event> touches;
  for (int n = 1; n < NOMBRE_TOUCHES; ++n) {
    if ((avant & ~apres) & Bit(n)) touches.push_back(EvenementClavier(n, false));
  }
  for (int n = 1; n < NOMBRE_TOUCHES; ++n) {
    if ((apres & ~avant) & Bit(n)) touches.push_back(EvenementClavier(n, true));
  }
  return touches;
}
