// The spike trap: a triangle wave of 4 s between the model's two frames, drawn on the floor face.
#include "piege.h"

#include "entetes_gl.h"

#include "dessinobjets.h"

namespace {
// Milliseconds per unit of progression: 2000 ms from one end of the travel to the other.
const float MS_PAR_UNITE = 20.0f;
const float PROGRESSION_MAX = 100.0f;
}  // namespace

Piege::Piege() {
  m_modele.ChargeModele("data/modeles/piege_anim.md2");
  m_modele.ChargeTexture("data/textures/piege/clous.jpg");
  m_modele.SetEchelle(0.1f);
  m_position = new Vecteur3D(0.0f, 0.0f, 0.0f);
  m_pesenteur = new Vecteur3D(0.0f, 0.0f, 0.0f);
  m_duree = 0;
  // The first update then steps by the whole time since start; the clamps absorb it.
  m_tempsPrecedent = 0;
  m_decalage = -0.5f;
  m_progression = 0.0f;
  m_sens = 1;
}

Piege::~Piege() {
  delete m_position;
  delete m_pesenteur;
}

void Piege::SetPosition(const Vecteur3D* position) { m_position->Comme(position); }

void Piege::SetPesenteur(const Vecteur3D* pesenteur) { m_pesenteur->Comme(pesenteur); }

Vecteur3D* Piege::GetPosition() const { return m_position; }

Vecteur3D* Piege::GetPesenteur() const { return m_pesenteur; }

void Piege::Maj(unsigned int temps) {
  m_duree = temps - m_tempsPrecedent;
  m_tempsPrecedent = temps;
}

void Piege::AvancePointes() {
  // In float: a frame of 16 ms moves the spikes 0.8, not nothing.
  m_progression += static_cast<float>(m_duree) / MS_PAR_UNITE * static_cast<float>(m_sens);
  if (m_progression > PROGRESSION_MAX) {
    m_progression = PROGRESSION_MAX;
    m_sens = -1;
  }
  if (m_progression < 0.0f) {
    m_progression = 0.0f;
    m_sens = 1;
  }
}

void Piege::Affiche() {
  glPushMatrix();
  TranslateDecale(m_position, -m_decalage, m_pesenteur);
  TourneVersPesenteur(m_pesenteur);
  AvancePointes();
  glDisable(GL_CULL_FACE);
  m_modele.AfficheInterpol(0, 1, m_progression / PROGRESSION_MAX);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  glPopMatrix();
}
