// The logical keys of the game: which are down and which presses or releases are still to be consumed.
#ifndef VIRELUNE_CLAVIER_H
#define VIRELUNE_CLAVIER_H

#include <SDL.h>

// Logical keys, 1 to 19 (index 0 is never used).
const int TOUCHE_AVANCER = 1;
const int TOUCHE_GAUCHE = 2;
const int TOUCHE_DROITE = 3;
const int TOUCHE_SURVOL = 4;
const int TOUCHE_SAUTER = 5;
const int TOUCHE_QUITTER = 6;
const int TOUCHE_MUSIQUE = 7;
const int TOUCHE_J = 8;
const int TOUCHE_U = 9;
const int TOUCHE_H = 10;
const int TOUCHE_K = 11;
const int TOUCHE_D = 12;
const int TOUCHE_B = 13;
const int TOUCHE_PENCHER = 14;
const int TOUCHE_RECOMMENCER = 15;
const int TOUCHE_E = 16;
const int TOUCHE_ENTREE = 17;
const int TOUCHE_MENU_HAUT = 18;
const int TOUCHE_MENU_BAS = 19;
const int NOMBRE_TOUCHES = 20;  // table size: logical keys 1 to 19

class Clavier {
 public:
  bool m_enfoncee[NOMBRE_TOUCHES];  // the key is down
  bool m_changee[NOMBRE_TOUCHES];   // its state changed and the change has not been consumed
  int m_codes[NOMBRE_TOUCHES];      // SDL key symbol bound to each logical key

  Clavier();

  // Records a key event (appui true for a press) on every logical key bound to its symbol.
  void ModifierTouche(SDL_Event evenement, bool appui);
  // Sets logical key n directly; a number outside 1 to 19 is refused with a message.
  void ModifierTouche(int n, bool appui);
  bool EtatTouche(int n) const;
  // Consumes a fresh press of logical key n: true once per press, while the key is still down.
  bool AppuiTouche(int n);
  // Consumes a fresh release of logical key n.
  bool RelacheTouche(int n);
  // SDL key symbol bound to logical key n by every table, SDLK_UNKNOWN for a number outside 1 to 19.
  static SDLKey CodeDe(int n);

 private:
  static bool EstTouche(int n);
};

#endif
