// Sound effects and music of the game.
#include "moteursonore.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>

namespace {

const char* const FICHIERS_EFFETS[] = {
    "data/sons/rebond.wav",           "data/sons/creve.wav",         "data/sons/cle.wav",
    "data/sons/ouverture_sortie.wav", "data/sons/sortie_fermee.wav", "data/sons/depart_niveau.wav",
    "data/sons/fin_niveau.wav",       "data/sons/limite_temps.wav",  "data/sons/mort_par_chute.wav",
};
const int NOMBRE_EFFETS = 9;
// Read from the root's sons/ folder, not from data/.
const char* const FICHIER_MUSIQUE = "sons/goof.ogg";

const int FREQUENCE = 44100;   // Hz
const int CANAUX = 2;          // stereo
const int TAILLE_BLOC = 4096;  // samples per mixing chunk

// The audio device stays open from the first sound engine to the end of the program: closing it takes
// a quarter of a second, which would freeze the game at every level reload. The engine remembers that it
// opened it rather than asking the mixer, whose answer before any opening differs between platforms.
void OuvrirPeripherique() {
  static bool ouvert = false;
  if (ouvert) return;
  if (Mix_OpenAudio(FREQUENCE, AUDIO_S16LSB, CANAUX, TAILLE_BLOC) != 0) {
    printf("Erreur d'initialisation du son!\n");
    return;
  }
  ouvert = true;
  atexit(Mix_CloseAudio);
}

Mix_Chunk* ChargerEffet(const char* chemin) {
  SDL_RWops* flux = SDL_RWFromFile(chemin, "rb");
  if (flux == nullptr) return nullptr;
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
      m_sonMortParChute(nullptr), m_musiqueJouee(false) {
  if (sansSortieSonore) return;
  SDL_Init(SDL_INIT_AUDIO);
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
  if (*effet != nullptr) Mix_PlayChannelTimed(-1, *effet, 0, -1);
}

void MoteurSonore::JouerMusique() {
  if (m_musiqueJouee) return;
  if (sansSortieSonore) {
    m_musiqueJouee = true;
    return;
  }
  m_musique = Mix_LoadMUS(FICHIER_MUSIQUE);
  if (m_musique == nullptr) {
    printf("Erreur d'initialisation de la musique\n");
    m_musiqueJouee = false;
    return;
  }
  Mix_PlayMusic(m_musique, -1);
  m_musiqueJouee = true;
}

void MoteurSonore::StopMusique() {
  m_musiqueJouee = false;
  if (m_musique == nullptr) return;
  Mix_HaltMusic();
  Mix_FreeMusic(m_musique);
  m_musique = nullptr;
}
