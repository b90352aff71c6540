// Playing the real engine for the benchmark: the return key through the engine's key routing, simulated time.
#include "partie.h"

#include <cstdio>

#include "horloge.h"
#include "moteurdejeu.h"
#include "rejeu.h"

namespace {
// Longest the fly-over may take to come back once ended, simulated milliseconds; far above what it takes.
const Uint32 RETOUR_MAXIMAL = 20000;
}  // namespace

PartieMesuree::PartieMesuree() : m_moteur(nullptr), m_ms(0) {
  SimulerTicks(m_ms);
  m_moteur = new MoteurDeJeu();
}

PartieMesuree::~PartieMesuree() {
  delete m_moteur;
  TicksReels();
}

void PartieMesuree::Image() {
  m_ms += PAS_SIMULE;
  SimulerTicks(m_ms);
  SDL_PumpEvents();
  m_moteur->Maj(LireTicks());
}

void PartieMesuree::Commencer() {
  const auto appuyer = [this](SDLKey touche) {
    RouterEvenement(*m_moteur, EvenementScript{m_ms, TypeEvenement::Appui, touche});
  };
  const Uint32 limite = m_ms + RETOUR_MAXIMAL;
  while (!CommencerAJouer(*m_moteur, appuyer)) {
    if (m_ms >= limite) {
      std::printf("le survol du niveau %u ne revient pas\n", m_moteur->m_niveauCourant);
      return;
    }
    Image();
  }
}

void PartieMesuree::Niveau(Uint32 niveau) {
  m_moteur->m_niveauCourant = niveau;
  m_moteur->Recharge();
  Commencer();
}

void PartieMesuree::Recharger() { m_moteur->Recharge(); }

MoteurDeJeu& PartieMesuree::Moteur() { return *m_moteur; }
