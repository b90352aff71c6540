// The trial loop: the engine on an imposed level file, its level number held after a win.
#include "essai.h"

#include "moteurdejeu.h"

Essai::Essai(Uint32 niveau, const std::string& fichier)
    : m_moteur(new MoteurDeJeu(niveau, fichier)), m_boucle(*m_moteur, BoucleDeJeu::TOUTES_LES_ENTREES) {
  m_moteur->m_niveauTenu = true;
}

Essai::~Essai() { delete m_moteur; }

void Essai::Router(const SDL_Event& evenement) { m_boucle.Router(evenement); }

void Essai::Image(Uint32 ticks) { m_boucle.Image(ticks); }

bool Essai::Passe() { return m_boucle.Passe(); }

bool Essai::EnCours() const { return m_boucle.EnCours(); }
