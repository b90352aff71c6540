// Sound effects by code and the background music, through SDL_mixer.
#ifndef VIRELUNE_MOTEURSONORE_H
#define VIRELUNE_MOTEURSONORE_H

#include <SDL_mixer.h>

#include <functional>

// Sound codes for JouerSon.
const int SON_REBOND = 1;
const int SON_CREVE = 2;
const int SON_CLE = 3;
const int SON_OUVERTURE_SORTIE = 4;
const int SON_SORTIE_FERMEE = 5;
const int SON_DEPART_NIVEAU = 6;
const int SON_FIN_NIVEAU = 7;
const int SON_LIMITE_TEMPS = 8;
const int SON_MORT_PAR_CHUTE = 9;

class MoteurSonore {
 public:
  Mix_Music* m_musique;  // null when no music is loaded
  Mix_Chunk* m_sonRebond;
  Mix_Chunk* m_sonCreve;
  Mix_Chunk* m_sonCle;
  Mix_Chunk* m_sonOuvertureSortie;
  Mix_Chunk* m_sonSortieFermee;
  Mix_Chunk* m_sonDepartNiveau;
  Mix_Chunk* m_sonFinNiveau;
  Mix_Chunk* m_sonLimiteTemps;
  Mix_Chunk* m_sonMortParChute;
  bool m_musiqueJouee;  // the music is on: loaded and playing, or counted only without a sound output
  // The player asked for the music while its file was missing (in the browser: not arrived yet): it starts
  // when ReprendreMusiqueAttendue finds it, unless the player has taken the wish back (StopMusique).
  bool m_musiqueAttendue;

  // Told the code of every effect the game plays (tests and tools listen; empty = nobody).
  static std::function<void(int code)> s_ecouteur;
  // Told when the effects are freed, which silences at once every one still sounding (at a level's
  // reload); tools that follow the audio output listen, empty = nobody.
  static std::function<void()> s_effetsCoupes;

  // Opens the audio device if it is not open yet and loads the nine effects; a missing file is silent.
  // After SansSortieSonore, neither: the sounds are only told to the listener.
  MoteurSonore();
  // Stops and frees the music and frees the effects; the device itself is closed at the program's end.
  virtual ~MoteurSonore();
  MoteurSonore(const MoteurSonore&) = delete;
  MoteurSonore& operator=(const MoteurSonore&) = delete;

  // The file an effect's code (1 to 9) is read from, nullptr for an unknown code; the music's file.
  static const char* FichierEffet(int code);
  static const char* FichierMusique();

  // Plays the effect of the given code (1 to 9) once on the first free channel; an effect whose file was
  // missing is looked for again first, and stays silent if it is still missing.
  void JouerSon(int code);
  // Loads the music if none is loaded and plays it in an endless loop; without its file, waits for it.
  void JouerMusique();
  // Stops and frees the music if one is loaded, and forgets a music waited for.
  void StopMusique();
  // Plays the music waited for, now that its file has come (the browser's sounds arrive after the menu).
  void ReprendreMusiqueAttendue();

  // For the tools that play the game for no listener (the solver, an unwatched replay): no sound engine
  // made afterwards opens the audio device; the effects and the music are still told apart, and counted.
  static void SansSortieSonore();

 private:
  // The member holding the effect of a code, or null for an unknown code.
  Mix_Chunk** Effet(int code);
};

#endif
