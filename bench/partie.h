// The real engine driven frame by frame on simulated time, as the benchmark plays it.
#ifndef VIRELUNE_BENCH_PARTIE_H
#define VIRELUNE_BENCH_PARTIE_H

#include <SDL.h>

class MoteurDeJeu;

// The benchmark's simulated milliseconds between two frames: about 60 frames a second of game time, whatever
// the real speed.
const Uint32 PAS_IMAGE_BANC_MS = 16;

class PartieMesuree {
 public:
  // Opens the window and sets up level 1 (menu up) at simulated time 0.
  PartieMesuree();
  ~PartieMesuree();
  PartieMesuree(const PartieMesuree&) = delete;
  PartieMesuree& operator=(const PartieMesuree&) = delete;

  // One pass of the game on its pads alone, as the replay plays it, then one full frame (MoteurDeJeu::Maj:
  // rules, drawing and the buffer swap) PAS_IMAGE_BANC_MS ms later.
  void Image();
  // Sets up level niveau (1 to 6) with the engine's own reload, then starts playing it; false, with a
  // message on the error output, when that level did not load or its fly-over did not come back.
  bool Niveau(Uint32 niveau);
  // From the set-up to play: return chooses "Jouer" when the menu is up, return ends the fly-over,
  // then frames run until the camera is back behind the ball. False, with a message, when the level
  // set up has no box (its file is missing or unreadable) or the camera never comes back.
  bool Commencer();
  // The engine's reload of the current level, nothing else.
  void Recharger();
  MoteurDeJeu& Moteur();

 private:
  MoteurDeJeu* m_moteur;
  Uint32 m_ms;  // simulated time of the last frame
};

#endif
