// One pass of the frame loop, written once for the game, its tools, the benchmark and the page: what
// SDL's queue holds handed to the engine (the close requests among it), then one frame.
#ifndef VIRELUNE_BOUCLEDEJEU_H
#define VIRELUNE_BOUCLEDEJEU_H

#include <SDL.h>

class MoteurDeJeu;

class BoucleDeJeu {
 public:
  // What a pass takes from SDL's queue: everything, as the game does, or the pads' events alone where a
  // script stands for the keyboard (the replay, the benchmark); the window's own events are then left aside.
  enum Entrees { TOUTES_LES_ENTREES, MANETTES_SEULES };

  BoucleDeJeu(MoteurDeJeu& moteur, Entrees entrees);

  // The window's close button, or Alt+F4, which closes the window as that button does. Window managers do
  // it themselves, but SDL 1.2 on Windows takes the keys for the game and never lets the system close it.
  static bool DemandeLaFermeture(const SDL_Event& evenement);

  // One event as the game routes it: keys, the mouse's buttons and pads to the engine. A close request is
  // only noted (FermetureDemandee), and reaches the engine not at all.
  void Router(const SDL_Event& evenement);
  // The pads plugged in since the last pass, then the events waiting, in order, up to a close request: the
  // events after it are left in the queue.
  void RouterLesEvenements();
  // One frame of the engine (rules, drawing and the buffer swap) at the given tick count, milliseconds.
  void Image(Uint32 ticks);
  // The game's pass: the running flag, the events waiting, then one frame at the game's clock. False, the
  // frame not played, once the engine has stopped running or the window was asked to close.
  bool Passe();

  bool FermetureDemandee() const { return m_fermetureDemandee; }
  // False once the player has quit (x, "Quitter") or asked the window to close.
  bool EnCours() const;

 private:
  MoteurDeJeu& m_moteur;
  Entrees m_entrees;
  bool m_fermetureDemandee;
};

#endif
