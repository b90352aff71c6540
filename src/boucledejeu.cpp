// The frame loop's one pass: the queue routed as the game routes it, then the engine's frame.
#include "boucledejeu.h"

#include "horloge.h"
#include "moteurdejeu.h"

BoucleDeJeu::BoucleDeJeu(MoteurDeJeu& moteur, Entrees entrees)
    : m_moteur(moteur), m_entrees(entrees), m_fermetureDemandee(false) {}

bool BoucleDeJeu::DemandeLaFermeture(const SDL_Event& evenement) {
  if (evenement.type == SDL_QUIT) return true;
  // KMOD_ALT covers the left and right Alt keys, and other modifiers are not excluded, so
  // Ctrl+Alt+F4 counts too.
  return evenement.type == SDL_KEYDOWN && evenement.key.keysym.sym == SDLK_F4 &&
         (evenement.key.keysym.mod & KMOD_ALT) != 0;
}

void BoucleDeJeu::Router(const SDL_Event& evenement) {
  if (DemandeLaFermeture(evenement)) {
    // Never set back to false, so one request stops every later pass as well.
    m_fermetureDemandee = true;
    return;
  }
  switch (evenement.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP: m_moteur.EventVersClavier(evenement, evenement.type == SDL_KEYDOWN); break;
    case SDL_MOUSEBUTTONDOWN: m_moteur.EventVersSouris(evenement, true); break;
    // Also receives mouse motion and button releases, since only presses have a case above.
    default: m_moteur.EventVersManette(evenement); break;
  }
}

void BoucleDeJeu::RouterLesEvenements() {
  m_moteur.m_manette.Rechercher();
  SDL_Event evenement;
  // The flag is tested first because SDL_PollEvent would already have taken the next event off the
  // queue.
  while (!m_fermetureDemandee && SDL_PollEvent(&evenement)) {
    if (m_entrees == TOUTES_LES_ENTREES) {
      Router(evenement);
    } else {
      // SDL_QUIT goes this way too and leaves m_fermetureDemandee unchanged.
      m_moteur.EventVersManette(evenement);
    }
  }
}

void BoucleDeJeu::Image(Uint32 ticks) { m_moteur.Maj(ticks); }

bool BoucleDeJeu::Passe() {
  if (!m_moteur.m_actif) return false;
  RouterLesEvenements();
  if (m_fermetureDemandee) return false;
  // If m_actif falls during this frame, Passe still returns true and the next call returns false.
  Image(LireTicks());
  return true;
}

bool BoucleDeJeu::EnCours() const { return m_moteur.m_actif && !m_fermetureDemandee; }
