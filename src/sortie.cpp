// The exit: star atlas texture and the ring of petals, six while closed, eighteen once open.
#include "sortie.h"

#include <SDL.h>

#include <cmath>

#include "dessinobjets.h"
#include "horloge.h"
#include "image.h"
#include "sdlglutils.h"

namespace {

const char* const FICHIER_ETOILES = "data/textures/sortie/star.bmp";

// Spin, milliseconds per degree: 100 degrees per second open, 20 closed.
const double MS_PAR_DEGRE_OUVERTE = 10.0;
const double MS_PAR_DEGRE_FERMEE = 50.0;
const int NOMBRE_PETALES = 6;
// Height step between two quads, cells: no two quads of one exit lie in the same plane.
const float PAS_HAUTEUR = 0.001f;
const float DEMI_COTE_PETALE = 0.12f;

// Fills the bound texture with the atlas as decoded by the game's own picture loader, rows top down as the
// petals' texture coordinates take them (no flip), opaque; false when the file cannot be read.
bool EnvoieTextureEtoiles(const std::string& chemin) {
  SDL_Surface* image = ChargerImage(chemin.c_str());
  if (image == nullptr) return false;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, image->w, image->h, 0, GL_RGBA, GL_UNSIGNED_BYTE, image->pixels);
  SDL_FreeSurface(image);
  return true;
}

// The petal quad in the plane y = hauteur, texture s from s0 to s1.
void DessinePetale(float hauteur, float s0, float s1) {
  const float c = DEMI_COTE_PETALE;
  glBegin(GL_QUADS);
  glTexCoord2f(s0, 0.0f);
  glVertex3f(-c, hauteur, -c);
  glTexCoord2f(s1, 0.0f);
  glVertex3f(c, hauteur, -c);
  glTexCoord2f(s1, 0.5f);
  glVertex3f(c, hauteur, c);
  glTexCoord2f(s0, 0.5f);
  glVertex3f(-c, hauteur, c);
  glEnd();
}

}  // namespace

GLuint TextureEtoiles(const std::string& chemin) {
  return TextureUnique("etoiles:" + chemin, [chemin] { return EnvoieTextureEtoiles(chemin); });
}

Sortie::Sortie() {
  m_texture = TextureEtoiles(FICHIER_ETOILES);
  m_position = new Vecteur3D(0.0f, 0.0f, 0.0f);
  m_pesenteur = new Vecteur3D(0.0f, 0.0f, 0.0f);
  m_orientation = new Quaternion(1.0f, 0.0f, 0.0f, 0.0f);
  m_orientation->Unite();
  m_ouverte = false;
  m_actif = true;
}

Sortie::~Sortie() {
  delete m_orientation;
  delete m_position;
  delete m_pesenteur;
}

void Sortie::SetPosition(const Vecteur3D* position) { m_position->Comme(position); }

void Sortie::SetPesenteur(const Vecteur3D* pesenteur) { m_pesenteur->Comme(pesenteur); }

void Sortie::SetQuaternion(const Quaternion* orientation) {
  m_orientation->Set(orientation->GetW(), orientation->GetX(), orientation->GetY(), orientation->GetZ());
}

void Sortie::Ouvrir() { m_ouverte = true; }

bool Sortie::EstOuverte() const { return m_ouverte; }

bool Sortie::EstActive() const { return m_actif; }

unsigned int Sortie::GetTemps() const { return LireTicks(); }

void Sortie::AffichePetales(bool ouverte) const {
  const float s0 = ouverte ? 0.0f : 0.5f;
  const float s1 = ouverte ? 0.5f : 1.0f;
  float hauteur = NOMBRE_PETALES * PAS_HAUTEUR;
  for (int i = 0; i < NOMBRE_PETALES; ++i) {
    const double anglePetale = i * 360.0 / NOMBRE_PETALES;  // degrees
    glPushMatrix();
    glRotated(anglePetale, 0.0, 1.0, 0.0);
    glTranslated(ouverte ? std::sin(GetTemps() / 1000.0) * 0.25 : 0.25, 0.0, 0.0);
    glColor4ub(255, 255, 255, 128);
    DessinePetale(hauteur, s0, s1);
    hauteur -= PAS_HAUTEUR;
    if (ouverte) {
      glColor4ub(255, 255, 0, 128);
      glTranslated(std::cos(GetTemps() / 1000.0) * 0.15, 0.0, 0.0);
      glRotated(anglePetale, 0.0, 1.0, 0.0);
      DessinePetale(hauteur, s0, s1);
      hauteur -= PAS_HAUTEUR;
      glTranslated(std::sin(GetTemps() / 1000.0 + static_cast<double>(QUART_DE_TOUR_RADIANS)) * 0.1, 0.0, 0.0);
      glRotated(anglePetale, 0.0, 1.0, 0.0);
      glColor4ub(255, 0, 0, 128);
      DessinePetale(hauteur, s0, s1);
      hauteur -= PAS_HAUTEUR;
    }
    glPopMatrix();
  }
}

void Sortie::Affiche() {
  // 0.2 toward the floor from the cell centre.
  TranslateDecale(m_position, 0.2, m_pesenteur);
  // The camera turns the whole scene by its quaternion: turning back by the conjugate keeps the ring facing it.
  m_orientation->Conjugue();
  TourneQuaternion(m_orientation);
  glBindTexture(GL_TEXTURE_2D, m_texture);
  glDisable(GL_LIGHTING);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE);
  glEnable(GL_BLEND);
  const double msParDegre = m_ouverte ? MS_PAR_DEGRE_OUVERTE : MS_PAR_DEGRE_FERMEE;
  glRotated(DegresTournes(GetTemps(), msParDegre), 0.0, 1.0, 0.0);
  AffichePetales(m_ouverte);
  glDisable(GL_BLEND);
  glEnable(GL_LIGHTING);
}
