// The floor frame: clear, one textured quad covering the window, flush and swap, as the game's frame ends.
#include "image_plancher.h"

#include <SDL.h>

#include "sdlglutils.h"

namespace {
const char* const TEXTURE_PLANCHER = "data/textures/skydome/sol.jpg";

// Corners in normalised device coordinates, counter-clockwise as seen, with their texture coordinates.
const GLfloat COINS[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
const GLfloat COORDONNEES[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};

void MatriceIdentitePoussee(GLenum mode) {
  glMatrixMode(mode);
  glPushMatrix();
  glLoadIdentity();
}

void MatriceRetablie(GLenum mode) {
  glMatrixMode(mode);
  glPopMatrix();
}
}  // namespace

ImagePlancher::ImagePlancher() : m_texture(loadTexture(TEXTURE_PLANCHER, false)) {}

void ImagePlancher::Dessine() const {
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glPushAttrib(GL_ENABLE_BIT);
  glDisable(GL_LIGHTING);
  MatriceIdentitePoussee(GL_PROJECTION);
  MatriceIdentitePoussee(GL_MODELVIEW);
  glBindTexture(GL_TEXTURE_2D, m_texture);
  glBegin(GL_QUADS);
  for (int coin = 0; coin < 4; ++coin) {
    glTexCoord2fv(COORDONNEES[coin]);
    glVertex2fv(COINS[coin]);
  }
  glEnd();
  MatriceRetablie(GL_MODELVIEW);
  MatriceRetablie(GL_PROJECTION);
  glPopAttrib();
  glFlush();
  SDL_GL_SwapBuffers();
}
