// A designer's trial of one level file: the real game in its window, the same file again after each end.
#ifndef VIRELUNE_OUTILS_ESSAI_H
#define VIRELUNE_OUTILS_ESSAI_H

#include <SDL.h>

#include <string>

#include "boucledejeu.h"

class MoteurDeJeu;

class Essai {
 public:
  // Opens the game's window on the file, played as level number niveau (1 starts with the menu up).
  Essai(Uint32 niveau, const std::string& fichier);
  ~Essai();
  Essai(const Essai&) = delete;
  Essai& operator=(const Essai&) = delete;

  // One event as the game's main loop hands it on: keys and pads to the engine; the window's close button
  // and Alt+F4 end the trial.
  void Router(const SDL_Event& evenement);
  // One frame at the given tick count.
  void Image(Uint32 ticks);
  // The game's pass: the events waiting, then one frame on the game's clock; false once the trial ended.
  bool Passe();
  // False once the player has quit (x, "Quitter") or closed the window.
  bool EnCours() const;
  const MoteurDeJeu& Moteur() const { return *m_moteur; }

 private:
  MoteurDeJeu* m_moteur;
  BoucleDeJeu m_boucle;
};

#endif
