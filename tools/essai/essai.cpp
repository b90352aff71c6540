// The trial loop: the engine on an imposed level file, its level number held after a win.
#include "essai.h"

#include "moteurdejeu.h"

Essai::Essai(Uint32 niveau, const std::string& fichier)
    : m_moteur(new MoteurDeJeu(niveau, fichier)), m_fenetreFermee(false) {
  m_moteur->m_niveauTenu = true;
}

Essai::~Essai() { delete m_moteur; }

void Essai::Router(const SDL_Event& evenement) {
  switch (evenement.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP: m_moteur->EventVersClavier(evenement, evenement.type == SDL_KEYDOWN); break;
    case SDL_QUIT: m_fenetreFermee = true; break;
    default: m_moteur->EventVersManette(evenement); break;
  }
}

void Essai::Image(Uint32 ticks) {
  m_moteur->m_manette.Rechercher();
  m_moteur->Maj(ticks);
}

bool Essai::EnCours() const { return m_moteur->m_actif && !m_fenetreFermee; }
