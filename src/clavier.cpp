// The logical key table and its bindings to SDL keys.
#include "clavier.h"

#include <cstdio>

namespace {

// Turns SDL key events into two flags per logical key, held and changed. ModifierTouche writes
// both; AppuiTouche and RelacheTouche report a change once, clearing its flag, while EtatTouche
// reads the held state and consumes nothing.
struct Liaison {
  int touche;
  SDLKey code;
};

const Liaison LIAISONS[] = {
    {TOUCHE_AVANCER, SDLK_UP},
    {TOUCHE_GAUCHE, SDLK_LEFT},
    {TOUCHE_DROITE, SDLK_RIGHT},
    {TOUCHE_SURVOL, SDLK_s},
    {TOUCHE_SAUTER, SDLK_SPACE},
    {TOUCHE_QUITTER, SDLK_x},
    {TOUCHE_MUSIQUE, SDLK_m},
    {TOUCHE_J, SDLK_j},
    {TOUCHE_U, SDLK_u},
    {TOUCHE_H, SDLK_h},
    {TOUCHE_K, SDLK_k},
    {TOUCHE_D, SDLK_d},
    {TOUCHE_B, SDLK_b},
    {TOUCHE_PENCHER, SDLK_RSHIFT},
    {TOUCHE_RECOMMENCER, SDLK_ESCAPE},
    {TOUCHE_E, SDLK_e},
    {TOUCHE_ENTREE, SDLK_RETURN},
    {TOUCHE_MENU_HAUT, SDLK_UP},
    {TOUCHE_MENU_BAS, SDLK_DOWN},
};

}  // namespace

Clavier::Clavier() : m_enfoncee(), m_changee(), m_codes() {
  for (const Liaison& liaison : LIAISONS) m_codes[liaison.touche] = liaison.code;
}

void Clavier::ModifierTouche(SDL_Event evenement, bool appui) {
  // The loop runs on after a match because one SDL key can serve two logical keys: SDLK_UP sets
  // both TOUCHE_AVANCER and TOUCHE_MENU_HAUT.
  for (int n = 1; n < NOMBRE_TOUCHES; ++n) {
    if (m_codes[n] == evenement.key.keysym.sym) {
      m_enfoncee[n] = appui;
      m_changee[n] = true;
    }
  }
}

void Clavier::ModifierTouche(int n, bool appui) {
  if (!EstTouche(n)) return;
  m_enfoncee[n] = appui;
  m_changee[n] = true;
}

bool Clavier::EtatTouche(int n) const { return EstTouche(n) && m_enfoncee[n]; }

bool Clavier::AppuiTouche(int n) {
  // Both edges share m_changee, so a press and release between two polls leaves only the release
  // to report.
  if (!EstTouche(n) || !m_enfoncee[n] || !m_changee[n]) return false;
  m_changee[n] = false;
  return true;
}

bool Clavier::RelacheTouche(int n) {
  if (!EstTouche(n) || m_enfoncee[n] || !m_changee[n]) return false;
  m_changee[n] = false;
  return true;
}

SDLKey Clavier::CodeDe(int n) {
  for (const Liaison& liaison : LIAISONS) {
    if (liaison.touche == n) return liaison.code;
  }
  return SDLK_UNKNOWN;
}

bool Clavier::EstTouche(int n) {
  // Index 0 is refused, so valid keys run from 1 to NOMBRE_TOUCHES - 1.
  if (n >= 1 && n < NOMBRE_TOUCHES) return true;
  printf("Touche non gérée\n");
  return false;
}
