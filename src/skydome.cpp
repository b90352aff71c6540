// The sky dome's six textured quads, drawn around the level at their own brightness.
#include "skydome.h"

#include <GL/gl.h>

#include "sdlglutils.h"

#ifndef GL_CLAMP_TO_EDGE
#define GL_CLAMP_TO_EDGE 0x812F
#endif

namespace {

// Texture coordinates (s, t) of the four corners of a face, in corner order. On every wall the corners
// at z = 120 take t = 1, so the pictures stand upright.
const GLint COORDONNEES_SOL[4][2] = {{1, 0}, {1, 1}, {0, 1}, {0, 0}};
const GLint COORDONNEES_MURS[4][2] = {{0, 1}, {0, 0}, {1, 0}, {1, 1}};

// One face of the dome: its texture and its corners (x, y, z), counter-clockwise seen from inside.
struct FaceDome {
  unsigned int SkyDome::*texture;
  GLint coins[4][3];
  const GLint (*coordonnees)[2];
};

// In drawing order.
const FaceDome FACES[] = {
    {&SkyDome::m_textureSol, {{-100, 300, 80}, {-100, -100, 80}, {300, -100, 80}, {300, 300, 80}}, COORDONNEES_SOL},
    {&SkyDome::m_textureDessus,
     {{300, 300, 120}, {300, -100, 120}, {-100, -100, 120}, {-100, 300, 120}},
     COORDONNEES_MURS},
    {&SkyDome::m_textureDerriere,
     {{-100, 300, 120}, {-100, 300, 80}, {300, 300, 80}, {300, 300, 120}},
     COORDONNEES_MURS},
    {&SkyDome::m_textureDevant,
     {{300, -100, 120}, {300, -100, 80}, {-100, -100, 80}, {-100, -100, 120}},
     COORDONNEES_MURS},
    {&SkyDome::m_textureDroite,
     {{-100, -100, 120}, {-100, -100, 80}, {-100, 300, 80}, {-100, 300, 120}},
     COORDONNEES_MURS},
    {&SkyDome::m_textureGauche, {{300, 300, 120}, {300, 300, 80}, {300, -100, 80}, {300, -100, 120}}, COORDONNEES_MURS},
};

// Binds the texture and clamps it: the wrap mode belongs to the texture, which others may share.
void LieTextureSansRepetition(unsigned int texture) {
  glBindTexture(GL_TEXTURE_2D, texture);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

void DessineFace(const SkyDome& dome, const FaceDome& face) {
  LieTextureSansRepetition(dome.*face.texture);
  glBegin(GL_QUADS);
  for (int coin = 0; coin < 4; ++coin) {
    glTexCoord2iv(face.coordonnees[coin]);
    glVertex3iv(face.coins[coin]);
  }
  glEnd();
}

}  // namespace

SkyDome::SkyDome() {
  // Loading order: ceiling, front, left, right, back, floor.
  m_textureDessus = loadTexture("data/textures/skydome/ciel_dessus.jpg", false);
  m_textureDevant = loadTexture("data/textures/skydome/ciel_devant.jpg", false);
  m_textureGauche = loadTexture("data/textures/skydome/ciel_gauche.jpg", false);
  m_textureDroite = loadTexture("data/textures/skydome/ciel_droite.jpg", false);
  m_textureDerriere = loadTexture("data/textures/skydome/ciel_derriere.jpg", false);
  m_textureSol = loadTexture("data/textures/skydome/sol.jpg", false);
}

void SkyDome::Affiche() const {
  glDisable(GL_LIGHTING);
  for (const FaceDome& face : FACES) DessineFace(*this, face);
  glEnable(GL_LIGHTING);
}
