// Plays the real engine on one level with simulated time, routing a script's key events as the main loop does.
#ifndef VIRELUNE_OUTILS_REJEU_H
#define VIRELUNE_OUTILS_REJEU_H

#include <SDL.h>

#include <functional>
#include <string>

#include "rythme_sonore.h"
#include "script.h"

// Simulated milliseconds between two frames, unless told otherwise.
const Uint32 PAS_REJEU_MS = 10;

struct OptionsRejeu {
  std::string fichierNiveau;
  Uint32 niveau = 1;          // level number the engine believes it plays (1 starts with the menu up)
  Uint32 pas = PAS_REJEU_MS;  // simulated milliseconds between two frames
  bool regarder = false;      // pace the frames to real time so a person can watch
  // When set, the frames follow the audio output's blocks instead (made before the run, kept after it to
  // read what was heard, the engine's last cut included).
  RythmeSonore* rythme = nullptr;
};

// What the run ended with: the engine's and the ball's state.
struct EtatFinal {
  bool gagne = false;
  int causeFin = 0;
  Uint32 niveauCourant = 0;
  float position[3] = {0, 0, 0};
  float pesenteur[3] = {0, 0, 0};
  float direction[3] = {0, 0, 0};
  int nbClesPrises = 0;
  float tempsRestant = 0;
  bool menu = false;
  bool actif = false;
  Uint32 ms = 0;  // simulated time at the end
};

class MoteurDeJeu;

// A key going down (appui true) or up, as SDL hands it to the main loop.
SDL_Event EvenementTouche(SDLKey touche, bool appui);

// Hands one script event to the engine's key routing as the main loop would: a press is the key going
// down and up in the same pass; the end event routes nothing.
void RouterEvenement(MoteurDeJeu& moteur, const EvenementScript& evenement);

// Starts playing as a player does, one key before each frame: return on the menu's first entry
// ("Jouer"), then return to end the opening fly-over and start the countdown. appuyer routes one key
// press. True once the countdown runs and the fly-over is over: the level is being played.
bool CommencerAJouer(MoteurDeJeu& moteur, const std::function<void(SDLKey)>& appuyer);

// One run: the engine set up on the level at simulated time 0, then driven frame by frame.
class Rejeu {
 public:
  explicit Rejeu(const OptionsRejeu& options);
  ~Rejeu();
  Rejeu(const Rejeu&) = delete;
  Rejeu& operator=(const Rejeu&) = delete;

  // Runs until the script's end event, 2000 ms after its last event, or until the engine stops running;
  // each frame routes the script's events that are due, then the pads' (the game's pass on its pads
  // alone: the window's own events are left aside, the script standing for the keyboard).
  // A later call goes on from the frame after the last one played, the script's times still counted
  // from 0: events already due are routed in its first pass.
  void Jouer(const Script& script);
  MoteurDeJeu& Moteur();
  EtatFinal Etat() const;

 private:
  OptionsRejeu m_options;
  MoteurDeJeu* m_moteur;
  Uint32 m_ms;              // simulated time of the last frame
  Uint32 m_prochaineImage;  // simulated time of the next frame to play, milliseconds
};

// A whole run from set-up to the end state.
EtatFinal Rejouer(const OptionsRejeu& options, const Script& script);

// One line of JSON with every field of the end state.
std::string EnJSON(const EtatFinal& etat);

#endif
