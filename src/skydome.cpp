// The sky dome's six textured quads, drawn around the level at their own brightness.
#include "skydome.h"

#include "entetes_gl.h"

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

// Loading order: ceiling, front, left, right, back, floor.
const char* const FICHIERS_CIEL[SkyDome::NOMBRE_IMAGES] = {
    "data/textures/skydome/ciel_dessus.jpg",   "data/textures/skydome/ciel_devant.jpg",
    "data/textures/skydome/ciel_gauche.jpg",   "data/textures/skydome/ciel_droite.jpg",
    "data/textures/skydome/ciel_derriere.jpg", "data/textures/skydome/sol.jpg",
};

unsigned int SkyDome::ChargerImage(int indice) {
  if (indice < 0 || indice >= NOMBRE_IMAGES) return 0;
  return ChargerTextureBilineaire(FICHIERS_CIEL[indice]);
}

SkyDome::SkyDome() {
  unsigned int* const faces[NOMBRE_IMAGES] = {&m_textureDessus, &m_textureDevant,   &m_textureGauche,
                                              &m_textureDroite, &m_textureDerriere, &m_textureSol};
  for (int i = 0; i < NOMBRE_IMAGES; ++i) *faces[i] = ChargerImage(i);
}

void SkyDome::Affiche() const {
  glDisable(GL_LIGHTING);
  // The farthest thing drawn: what comes after is in front of it wherever it shows, so the depth buffer
  // keeps the boxes' depths and the faces only test against them, sparing a depth write per pixel.
  glDepthMask(GL_FALSE);
  for (const FaceDome& face : FACES) DessineFace(*this, face);
  glDepthMask(GL_TRUE);
  glEnable(GL_LIGHTING);
}
