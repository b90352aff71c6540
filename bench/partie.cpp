// Playing the real engine for the benchmark: the return key through the engine's key routing, simulated time.
#include "partie.h"

#include <cstdio>

#include "boucledejeu.h"
#include "horloge.h"
#include "moteurdejeu.h"
#include "niveau.h"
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
  m_ms += PAS_IMAGE_BANC_MS;
  SimulerTicks(m_ms);
  BoucleDeJeu boucle(*m_moteur, BoucleDeJeu::MANETTES_SEULES);
  boucle.RouterLesEvenements();
  boucle.Image(LireTicks());
}

bool PartieMesuree::Commencer() {
  if (m_moteur->m_niveau->GetNombreBoites() == 0) {
    std::fprintf(stderr, "le niveau %u n'a aucune boite : fichier absent ou illisible\n", m_moteur->m_niveauCourant);
    return false;
  }
  const auto appuyer = [this](SDLKey touche) {
    RouterEvenement(*m_moteur, EvenementScript{m_ms, TypeEvenement::Appui, touche});
  };
  const Uint32 limite = m_ms + RETOUR_MAXIMAL;
  while (!CommencerAJouer(*m_moteur, appuyer)) {
    if (m_ms >= limite) {
      std::fprintf(stderr, "le survol du niveau %u ne revient pas\n", m_moteur->m_niveauCourant);
      return false;
    }
    Image();
  }
  return true;
}

bool PartieMesuree::Niveau(Uint32 niveau) {
  m_moteur->m_niveauCourant = niveau;
  m_moteur->Recharge();
  if (m_moteur->m_niveauCourant != niveau) {
    std::fprintf(stderr, "le niveau %u n'existe pas\n", niveau);
    return false;
  }
  return Commencer();
}

void PartieMesuree::Recharger() { m_moteur->Recharge(); }

MoteurDeJeu& PartieMesuree::Moteur() { return *m_moteur; }
