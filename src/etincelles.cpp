// The sparks of a key pickup: four spinning additive stars that grow, rise and fade over 500 ms.
#include "etincelles.h"

#include "dessinobjets.h"
#include "horloge.h"
#include "sdlglutils.h"

namespace {

const Uint32 DUREE_ETINCELLES = 500;  // milliseconds
// Largest rise against gravity and largest half side of the quads, cells, reached at the end.
const float MONTEE_MAX = 0.12f;
const float TAILLE_MAX = 0.12f;
// Spin about the viewing axis, milliseconds per degree: 200 degrees per second.
const double MS_PAR_DEGRE = 5.0;

// Centres of the four stars relative to the turning point, cells: about 1.1 toward the eye, which looks
// from the -y side, and slightly apart so that they never coincide.
const float CENTRES_ETOILES[4][3] = {
    {-0.02f, -1.11f, 0.0f},
    {0.02f, -1.12f, 0.0f},
    {0.0f, -1.13f, 0.02f},
    {0.0f, -1.14f, -0.02f},
};

void DessineEtoile(const float centre[3], float demiCote) {
  const float x = centre[0], y = centre[1], z = centre[2], s = demiCote;
  glBegin(GL_QUADS);
  glTexCoord2f(0.0f, 0.0f);
  glVertex3f(x - s, y, z - s);
  glTexCoord2f(1.0f, 0.0f);
  glVertex3f(x + s, y, z - s);
  glTexCoord2f(1.0f, 1.0f);
  glVertex3f(x + s, y, z + s);
  glTexCoord2f(0.0f, 1.0f);
  glVertex3f(x - s, y, z + s);
  glEnd();
}

}  // namespace

Etincelles::Etincelles() {
  m_position = new Vecteur3D(0.0f, 0.0f, 0.0f);
  m_pesenteur = new Vecteur3D(0.0f, 0.0f, 0.0f);
  m_texture = loadTexture("data/textures/etincelle/etoile.png", true);
  m_orientation = new Quaternion(1.0f, 0.0f, 0.0f, 0.0f);
  m_taille = 0.0f;
  m_decalage = -0.1f;
  m_alpha = 0.6f;
  m_duree = 0;
  m_ecoule = 0;
  m_debut = 0;
  m_actif = false;
}

Etincelles::~Etincelles() {
  delete m_position;
  delete m_pesenteur;
  delete m_orientation;
}

void Etincelles::Allume(const Vecteur3D* position, const Vecteur3D* pesenteur, unsigned int ticks) {
  m_duree = DUREE_ETINCELLES;
  m_ecoule = 0;
  m_debut = ticks;
  m_position->Comme(position);
  m_pesenteur->Comme(pesenteur);
  m_actif = true;
}

void Etincelles::SetPosition(const Vecteur3D* position) { m_position->Comme(position); }

void Etincelles::SetQuaternion(const Quaternion* orientation) {
  m_orientation->Set(orientation->GetW(), orientation->GetX(), orientation->GetY(), orientation->GetZ());
}

void Etincelles::Maj(unsigned int ticks, const Vecteur3D* pesenteur) {
  m_ecoule = ticks - m_debut;
  if (m_duree < m_ecoule) m_actif = false;
  // Never lit: no lifetime to divide by, the sprites stay at rest.
  const float avancee = m_duree == 0 ? 0.0f : static_cast<float>(m_ecoule) / m_duree;
  m_position->x -= MONTEE_MAX * avancee * pesenteur->x;
  m_position->y -= MONTEE_MAX * avancee * pesenteur->y;
  m_position->z -= MONTEE_MAX * avancee * pesenteur->z;
  m_taille = TAILLE_MAX * avancee;
  m_alpha = 1.0f - avancee;
}

void Etincelles::Affiche() {
  if (!m_actif) return;
  // Kept to this drawing, so that nothing drawn afterwards inherits the turn.
  glPushMatrix();
  // The inverse of the camera's turn: the stars face the eye.
  m_orientation->Conjugue();
  // The stars turn about C, 0.1 along the lit gravity from the ball, and are placed relative to it.
  TranslateDecale(m_position, -m_decalage, m_pesenteur);
  TourneQuaternion(m_orientation);
  glRotated(DegresTournes(LireTicks(), MS_PAR_DEGRE), 0.0, 1.0, 0.0);
  glBindTexture(GL_TEXTURE_2D, m_texture);
  glDisable(GL_LIGHTING);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE);
  glColor4f(1.0f, 1.0f, 1.0f, m_alpha);
  glEnable(GL_BLEND);
  for (const float* centre : CENTRES_ETOILES) DessineEtoile(centre, m_taille);
  glDisable(GL_BLEND);
  glEnable(GL_LIGHTING);
  glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
  glPopMatrix();
}
