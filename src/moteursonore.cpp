// Sound effects and music of the game.
#include "moteursonore.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

// The effects' files by code, without their extension.
const char* const FICHIERS_EFFETS[] = {
    "data/sons/rebond",           "data/sons/creve",         "data/sons/cle",
    "data/sons/ouverture_sortie", "data/sons/sortie_fermee", "data/sons/depart_niveau",
    "data/sons/fin_niveau",       "data/sons/limite_temps",  "data/sons/mort_par_chute",
};
// The browser's build ships the effects as Ogg Vorbis, eight times smaller to download; the desktop keeps
// the WAV files.
#ifdef __EMSCRIPTEN__
const char* const EXTENSION_EFFETS = ".ogg";
#else
const char* const EXTENSION_EFFETS = ".wav";
#endif
const int NOMBRE_EFFETS = 9;
// Read from the root's sons/ folder, not from data/.
const char* const FICHIER_MUSIQUE = "sons/goof.ogg";

const int FREQUENCE = 44100;   // Hz
const int CANAUX = 2;          // stereo
const int TAILLE_BLOC = 4096;  // samples per mixing chunk

// The audio device stays open from the first sound engine to the end of the program: closing it takes
// a quarter of a second, which would freeze the game at every level reload.
void OuvrirPeripherique() {
  static bool fermeturePrevue = false;
  if (Mix_QuerySpec(nullptr, nullptr, nullptr) != 0) return;
  if (Mix_OpenAudio(FREQUENCE, AUDIO_S16LSB, CANAUX, TAILLE_BLOC) != 0) {
    printf("Erreur d'initialisation du son!\n");
    return;
  }
  if (!fermeturePrevue) atexit(Mix_CloseAudio);
  fermeturePrevue = true;
}

Mix_Chunk* ChargerEffet(int code) {
  const std::string chemin = std::string(FICHIERS_EFFETS[code - 1]) + EXTENSION_EFFETS;
  SDL_RWops* flux = SDL_RWFromFile(chemin.c_str(), "rb");
  if (flux == nullptr) return nullptr;
  return Mix_LoadWAV_RW(flux, 1);
}

}  // namespace

std::function<void(int)> MoteurSonore::s_ecouteur;

MoteurSonore::MoteurSonore()
    : m_musique(nullptr), m_sonRebond(nullptr), m_sonCreve(nullptr), m_sonCle(nullptr), m_sonOuvertureSortie(nullptr),
      m_sonSortieFermee(nullptr), m_sonDepartNiveau(nullptr), m_sonFinNiveau(nullptr), m_sonLimiteTemps(nullptr),
      m_sonMortParChute(nullptr), m_musiqueJouee(false), m_musiqueAttendue(false) {
  SDL_Init(SDL_INIT_AUDIO);
  OuvrirPeripherique();
  for (int code = 1; code <= NOMBRE_EFFETS; ++code) *Effet(code) = ChargerEffet(code);
}

MoteurSonore::~MoteurSonore() {
  StopMusique();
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
  if (*effet == nullptr) *effet = ChargerEffet(code);
  if (*effet != nullptr) Mix_PlayChannelTimed(-1, *effet, 0, -1);
}

void MoteurSonore::JouerMusique() {
  if (m_musique != nullptr) return;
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
  m_musiqueAttendue = false;
  if (m_musique == nullptr) return;
  Mix_HaltMusic();
  Mix_FreeMusic(m_musique);
  m_musique = nullptr;
  m_musiqueJouee = false;
}
