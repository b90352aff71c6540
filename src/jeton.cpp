// The diamond: a bobbing model turning at 100 degrees per second about the world z axis.
#include "jeton.h"

#include "entetes_gl.h"

#include <cmath>

#include "dessinobjets.h"
#include "horloge.h"

namespace {
// Milliseconds per degree of the spin: 100 degrees per second.
const double MS_PAR_DEGRE = 10.0;
// Frame of the diamond model that is drawn.
const int FRAME_DIAMANT = 1;
}  // namespace

Diamant::Diamant() {
  m_modele.ChargeModele("data/modeles/bonus/diams.md2");
  m_modele.ChargeTexture("data/textures/bonus/diams.tga");
  m_modele.SetEchelle(0.1f);
  m_position = new Vecteur3D(0.0f, 0.0f, 0.0f);
  m_pesenteur = new Vecteur3D(0.0f, 0.0f, 0.0f);
  m_flottement = 0.0f;
  m_decalage = -0.18f;
  m_actif = true;
}

Diamant::~Diamant() {
  delete m_position;
  delete m_pesenteur;
}

void Diamant::SetPosition(const Vecteur3D* position) { m_position->Comme(position); }

void Diamant::SetPesenteur(const Vecteur3D* pesenteur) { m_pesenteur->Comme(pesenteur); }

bool Diamant::EstActive() const { return m_actif; }

void Diamant::Active() { m_actif = true; }

void Diamant::Inactive() { m_actif = false; }

void Diamant::Maj(unsigned int temps) {
  // Same phase as the keys: all the pickups of the level bob together.
  m_flottement = static_cast<float>(std::sin(temps / 100.0) * 0.01 + m_decalage);
}

void Diamant::Affiche() const {
  glPushMatrix();
  TranslateDecale(m_position, -m_flottement, m_pesenteur);
  // About the world z axis whatever the gravity: the diamond is not turned to its face.
  glRotated(DegresTournes(LireTicks(), MS_PAR_DEGRE), 0.0, 0.0, 1.0);
  m_modele.AfficheFrame(FRAME_DIAMANT);
  glPopMatrix();
}
