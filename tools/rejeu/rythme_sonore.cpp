// A replay's frames in step with the mixer's blocks, and where each effect lands in the audio output.
#include "rythme_sonore.h"

#include <SDL_mixer.h>

#include <cstdio>
#include <sstream>

#include "moteursonore.h"

namespace {

// ms: how long to wait for the mixer's next block before taking the device for stopped. A block is 93 ms
// of sound, and SDL 1.2's disk driver waits 150 ms between two unless told otherwise.
const Uint32 BLOC_EN_PANNE = 5000;

}  // namespace

RythmeSonore::RythmeSonore()
    : m_tenu(false), m_blocMixe(SDL_CreateSemaphore(0)), m_octets(0), m_octetsParBloc(0), m_octetsParImage(0),
      m_frequence(0), m_bloc(0), m_debut(0), m_cible(0), m_ms(0), m_musique(false), m_seul(0),
      m_ecouteurPrecedent(MoteurSonore::s_ecouteur), m_coupuresPrecedentes(MoteurSonore::s_effetsCoupes) {
  // Set before the device opens: the mixer keeps its post-mix function across opening.
  Mix_SetPostMix(ApresMixage, this);
  MoteurSonore::s_ecouteur = [this](int code) {
    if (m_ecouteurPrecedent) m_ecouteurPrecedent(code);
    Noter(EvenementSonore::Type::Son, code);
  };
  MoteurSonore::s_effetsCoupes = [this]() {
    if (m_coupuresPrecedentes) m_coupuresPrecedentes();
    Noter(EvenementSonore::Type::Coupure, 0);
  };
}

RythmeSonore::~RythmeSonore() {
  Relacher();
  Mix_SetPostMix(nullptr, nullptr);
  MoteurSonore::s_ecouteur = m_ecouteurPrecedent;
  MoteurSonore::s_effetsCoupes = m_coupuresPrecedentes;
  SDL_DestroySemaphore(m_blocMixe);
}

void RythmeSonore::ApresMixage(void* rythme, Uint8* /*flux*/, int octets) {
  // Counted in bytes: the mixer may mix its first block before it answers Mix_QuerySpec.
  RythmeSonore* r = static_cast<RythmeSonore*>(rythme);
  r->m_octets += static_cast<Uint64>(octets);
  if (r->m_octetsParBloc == 0) r->m_octetsParBloc = static_cast<Uint64>(octets);
  SDL_SemPost(r->m_blocMixe);
}

void RythmeSonore::Commencer() {
  Uint16 format = 0;
  int canaux = 0;
  if (Mix_QuerySpec(&m_frequence, &format, &canaux) == 0) return;
  m_octetsParImage = static_cast<Uint64>(canaux) * ((format & 0xFF) / 8);
  // The block size is known once one is mixed.
  if (m_octetsParImage == 0 || SDL_SemWaitTimeout(m_blocMixe, BLOC_EN_PANNE) != 0) {
    fprintf(stderr, "le mélangeur ne mélange pas : rejeu sans rythme sonore\n");
    return;
  }
  SDL_LockAudio();
  m_tenu = true;
  m_bloc = m_octetsParBloc / m_octetsParImage;
  m_debut = Images();
  m_cible = m_debut;
}

Uint64 RythmeSonore::Images() const { return m_octets / m_octetsParImage; }

void RythmeSonore::Relacher() {
  if (!m_tenu) return;
  m_tenu = false;
  SDL_UnlockAudio();
}

void RythmeSonore::Attendre(Uint32 ms) {
  m_ms = ms;
  if (!m_tenu) return;
  const Uint64 bloc = static_cast<Uint64>(ms) * static_cast<Uint64>(m_frequence) / 1000 / m_bloc;
  const Uint64 cible = m_debut + bloc * m_bloc;
  if (cible > m_cible) {  // the first frame of a block
    m_cible = cible;
    while (Images() < cible) {
      SDL_UnlockAudio();
      const bool mixe = SDL_SemWaitTimeout(m_blocMixe, BLOC_EN_PANNE) == 0;
      SDL_LockAudio();
      if (!mixe) {
        fprintf(stderr, "le mélangeur s'est arrêté : fin du rythme sonore\n");
        Relacher();
        return;
      }
    }
    if (Images() > cible) m_seul += static_cast<int>((Images() - cible) / m_bloc);
  }
  const bool musique = Mix_PlayingMusic() != 0;
  if (musique && !m_musique) Noter(EvenementSonore::Type::Musique, 0);
  m_musique = musique;
}

// Unpaced (no device, or it stalled) the output is not followed: nothing is noted.
void RythmeSonore::Noter(EvenementSonore::Type type, int code) {
  if (m_tenu) m_evenements.push_back({type, m_ms, code, Images()});
}

std::string RythmeSonore::Journal() const {
  std::ostringstream texte;
  texte << "# virelune-replay --sounds : ce que la sortie audio a joué, à l'échantillon où cela s'entend\n"
        << "frequence " << m_frequence << "\nbloc " << m_bloc << "\ndebut " << m_debut << "\nrythme "
        << (m_tenu ? "tenu" : "perdu") << "\nseul " << m_seul << "\n";
  for (const EvenementSonore& e : m_evenements) {
    switch (e.type) {
      case EvenementSonore::Type::Son:
        texte << "son " << e.ms << " " << e.code << " " << e.image << " " << MoteurSonore::FichierEffet(e.code) << "\n";
        break;
      case EvenementSonore::Type::Coupure: texte << "coupure " << e.ms << " " << e.image << "\n"; break;
      case EvenementSonore::Type::Musique: texte << "musique " << e.ms << " " << e.image << "\n"; break;
    }
  }
  return texte.str();
}
