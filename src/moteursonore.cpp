// Sound effects and music of the game.
#include "moteursonore.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

// The browser's build ships the effects as Ogg Vorbis, eight times smaller to download; the desktop keeps
// the WAV files.
#ifdef __EMSCRIPTEN__
#define EXTENSION_EFFETS ".ogg"
#else
#define EXTENSION_EFFETS ".wav"
#endif
// The effects' files by code.
const char* const FICHIERS_EFFETS[] = {
    "data/sons/rebond" EXTENSION_EFFETS,
    "data/sons/creve" EXTENSION_EFFETS,
    "data/sons/cle" EXTENSION_EFFETS,
    "data/sons/ouverture_sortie" EXTENSION_EFFETS,
    "data/sons/sortie_fermee" EXTENSION_EFFETS,
    "data/sons/depart_niveau" EXTENSION_EFFETS,
    "data/sons/fin_niveau" EXTENSION_EFFETS,
    "data/sons/limite_temps" EXTENSION_EFFETS,
    "data/sons/mort_par_chute" EXTENSION_EFFETS,
};
const int NOMBRE_EFFETS = 9;
// Read from the root's sons/ folder, not from data/.
const char* const FICHIER_MUSIQUE = "sons/goof.ogg";

const int FREQUENCE = 44100;   // Hz
const int CANAUX = 2;          // stereo
// At 44100 Hz, 4096 samples last about 93 ms, so a smaller block lowers the delay before an effect
// is heard but leaves less margin against dropouts.
const int TAILLE_BLOC = 4096;  // samples per mixing chunk

// The audio device stays open from the first sound engine to the end of the program: closing it takes
// a quarter of a second, which would freeze the game at every level reload. The engine remembers that it
// opened it, because the browser's SDL answers every question about its audio as if it were open (and has
// no Mix_QuerySpec); once it has, SDL tells whether another part of the program (a test that records the
// output on another driver) closed its audio since.
void OuvrirPeripherique() {
  static bool ouvertUneFois = false;
  if (ouvertUneFois && SDL_WasInit(SDL_INIT_AUDIO) != 0) return;
  SDL_InitSubSystem(SDL_INIT_AUDIO);
  if (Mix_OpenAudio(FREQUENCE, AUDIO_S16LSB, CANAUX, TAILLE_BLOC) != 0) {
    printf("Erreur d'initialisation du son!\n");
    return;
  }
  if (!ouvertUneFois) atexit(Mix_CloseAudio);
  ouvertUneFois = true;
}

Mix_Chunk* ChargerEffet(const char* chemin) {
  SDL_RWops* flux = SDL_RWFromFile(chemin, "rb");
  if (flux == nullptr) return nullptr;
  // The 1 hands the stream to SDL_mixer, which closes it even when decoding fails.
  return Mix_LoadWAV_RW(flux, 1);
}

// Set by SansSortieSonore: the program plays for no listener.
bool sansSortieSonore = false;

}  // namespace

std::function<void(int)> MoteurSonore::s_ecouteur;
std::function<void()> MoteurSonore::s_effetsCoupes;

void MoteurSonore::SansSortieSonore() { sansSortieSonore = true; }

MoteurSonore::MoteurSonore()
    : m_musique(nullptr), m_sonRebond(nullptr), m_sonCreve(nullptr), m_sonCle(nullptr), m_sonOuvertureSortie(nullptr),
      m_sonSortieFermee(nullptr), m_sonDepartNiveau(nullptr), m_sonFinNiveau(nullptr), m_sonLimiteTemps(nullptr),
      m_sonMortParChute(nullptr), m_musiqueJouee(false), m_musiqueAttendue(false) {
  if (sansSortieSonore) return;
  OuvrirPeripherique();
  for (int code = 1; code <= NOMBRE_EFFETS; ++code) *Effet(code) = ChargerEffet(FichierEffet(code));
}

const char* MoteurSonore::FichierEffet(int code) {
  return code >= 1 && code <= NOMBRE_EFFETS ? FICHIERS_EFFETS[code - 1] : nullptr;
}

const char* MoteurSonore::FichierMusique() { return FICHIER_MUSIQUE; }

MoteurSonore::~MoteurSonore() {
  StopMusique();
  if (s_effetsCoupes) s_effetsCoupes();
  for (int code = 1; code <= NOMBRE_EFFETS; ++code) {
    Mix_Chunk** effet = Effet(code);
    if (*effet != nullptr) Mix_FreeChunk(*effet);
    *effet = nullptr;
  }
}

Mix_Chunk** MoteurSonore::Effet(int code) {
  switch (code) {
    case SON_REBOND: return &m_sonRebond;
    case SON_CREVE: return &m_sonCreve;
    case SON_CLE: return &m_sonCle;
    case SON_OUVERTURE_SORTIE: return &m_sonOuvertureSortie;
    case SON_SORTIE_FERMEE: return &m_sonSortieFermee;
    case SON_DEPART_NIVEAU: return &m_sonDepartNiveau;
    case SON_FIN_NIVEAU: return &m_sonFinNiveau;
    case SON_LIMITE_TEMPS: return &m_sonLimiteTemps;
    case SON_MORT_PAR_CHUTE: return &m_sonMortParChute;
    default: return nullptr;
  }
}

void MoteurSonore::JouerSon(int code) {
  Mix_Chunk** effet = Effet(code);
  if (effet == nullptr) {
    printf("Code sonore inconnu\n");
    return;
  }
  if (s_ecouteur) s_ecouteur(code);
  // In the browser the effects arrive after the menu: one missing until now is looked for again. An effect
  // that is not there yet is skipped, never played late: a key's sound a second after the key means nothing.
  if (*effet == nullptr && !sansSortieSonore) *effet = ChargerEffet(FichierEffet(code));
  if (*effet != nullptr) Mix_PlayChannelTimed(-1, *effet, 0, -1);
}

void MoteurSonore::JouerMusique() {
  if (m_musiqueJouee) return;
  if (sansSortieSonore) {
    m_musiqueJouee = true;
    return;
  }
  m_musique = Mix_LoadMUS(FICHIER_MUSIQUE);
  m_musiqueAttendue = m_musique == nullptr;
  if (m_musique == nullptr) {
    printf("Erreur d'initialisation de la musique\n");
    m_musiqueJouee = false;
    return;
  }
  Mix_PlayMusic(m_musique, -1);
  m_musiqueJouee = true;
}

void MoteurSonore::ReprendreMusiqueAttendue() {
  if (m_musiqueAttendue) JouerMusique();
}

void MoteurSonore::StopMusique() {
  m_musiqueJouee = false;
  m_musiqueAttendue = false;
  if (m_musique == nullptr) return;
  Mix_HaltMusic();
  Mix_FreeMusic(m_musique);
  m_musique = nullptr;
}
