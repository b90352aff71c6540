// The key: spin, bob, shadow and model.
#include "cle.h"

#include <cmath>

#include "dessinobjets.h"
#include "sdlglutils.h"

namespace {
// Distance of the shadow from the cell centre along gravity, cells: just above the floor face (0.5).
const float HAUTEUR_OMBRE = 0.49f;
// Frame of the key model that is drawn.
const int FRAME_CLE = 1;
}  // namespace

Cle::Cle() {
  m_modele.ChargeModele("data/modeles/cle.md2");
  m_modele.ChargeTexture("data/textures/cle/cle.tga");
  m_modele.SetEchelle(0.03f);
  m_textureOmbre = loadTexture("data/textures/ombre/ombre.png", true);
  m_tailleOmbre = 0.3f;
  m_vitesseRotation = 200.0f;
  m_position = new Vecteur3D(0.0f, 0.0f, 0.0f);
  m_pesenteur = new Vecteur3D(0.0f, 0.0f, 0.0f);
  m_orientation = new Quaternion(1.0f, 0.0f, 0.0f, 0.0f);
  m_orientation->Unite();
  m_pasRotation = new Quaternion();
  m_temps = 0;
  m_duree = 0;
  m_tempsPrecedent = 0;
  m_flottement = 0.0f;
  m_decalage = 0.14f;
  m_actif = true;
}

Cle::~Cle() {
  delete m_position;
  delete m_pesenteur;
  delete m_orientation;
  delete m_pasRotation;
}

void Cle::SetPosition(const Vecteur3D* position) { m_position->Comme(position); }

void Cle::SetPesenteur(const Vecteur3D* pesenteur) { m_pesenteur->Comme(pesenteur); }

Vecteur3D* Cle::GetPosition() const { return m_position; }

bool Cle::EstActive() const { return m_actif; }

void Cle::Active() { m_actif = true; }

void Cle::Inactive() { m_actif = false; }

void Cle::Maj(unsigned int temps) {
  m_temps = temps;
  m_duree = temps - m_tempsPrecedent;
  m_pasRotation->EulerToQuat(0.0f, 0.0f, m_duree * m_vitesseRotation / 1000.0f);
  // The phase follows the absolute time, so every key of the level bobs together.
  m_flottement = static_cast<float>(std::sin(m_temps / 100.0) * 0.01);
  m_orientation->Mult(m_pasRotation);
  m_tempsPrecedent = m_temps;
}

void Cle::AfficheOmbre() const {
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glColor4f(1.0f, 1.0f, 1.0f, 0.3f);
  glBindTexture(GL_TEXTURE_2D, m_textureOmbre);
  // Measured from the bobbing key, so the shadow stays put on the floor.
  DessineOmbre(m_pesenteur, m_tailleOmbre, m_flottement + HAUTEUR_OMBRE);
  glDisable(GL_BLEND);
}

void Cle::Affiche() {
  glPushMatrix();
  TranslateDecale(m_position, -m_flottement, m_pesenteur);
  AfficheOmbre();
  TourneVersPesenteur(m_pesenteur);
  glTranslatef(0.0f, 0.0f, -m_decalage);
  TourneQuaternion(m_orientation);
  m_modele.AfficheFrame(FRAME_CLE);
  glPopMatrix();
}
