// Test support: the shared OpenGL window and pixel read-back.
#include "contexte_gl.h"

#include "entetes_gl.h"

#include <vector>

#include "ouverturefenetre.h"

// Opens one SDL window with its GL context, resets the GL state before each test and reads the
// result back as pixels or texels. The suite set-up returns at once when a video surface exists,
// so later suites share the first window. The pixel readers call glFinish first and must run
// before any buffer swap, since the window is double-buffered and they read the back buffer.
void ContexteGL::SetUpTestSuite() {
  if (SDL_GetVideoSurface() != nullptr) return;
  DessinLogicielSansFils();
  ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  ASSERT_NE(SDL_SetVideoMode(LARGEUR_TEST, HAUTEUR_TEST, 32, SDL_OPENGL), nullptr) << SDL_GetError();
}

void ContexteGL::SetUp() {
  // A fatal failure here makes GoogleTest skip the test body, so no test draws without a window.
  ASSERT_NE(SDL_GetVideoSurface(), nullptr);
  glViewport(0, 0, LARGEUR_TEST, HAUTEUR_TEST);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  glDisable(GL_LIGHTING);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_TEXTURE_2D);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
  glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

Pixel ContexteGL::LirePixel(int x, int y) {
  Pixel p{0, 0, 0, 0};
  glFinish();
  glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, &p);
  return p;
}

std::vector<unsigned char> ContexteGL::LireTexels(int largeur, int hauteur, GLenum format) {
  const size_t composantes = format == GL_RGB ? 3 : 4;
  std::vector<unsigned char> texels(static_cast<size_t>(largeur) * hauteur * composantes);
  // Rows are packed without padding. With GL's default alignment of 4, a row of 3 RGB texels would
  // take 12 bytes instead of 9 and overrun the vector.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glGetTexImage(GL_TEXTURE_2D, 0, format, GL_UNSIGNED_BYTE, texels.data());
  return texels;
}

int ContexteGL::PixelsAllumes() {
  static Pixel pixels[LARGEUR_TEST * HAUTEUR_TEST];
  glFinish();
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, LARGEUR_TEST, HAUTEUR_TEST, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
  int allumes = 0;
  for (const Pixel& p : pixels) {
    // Alpha is ignored, so opaque black counts as unlit.
    if (p.r != 0 || p.g != 0 || p.b != 0) ++allumes;
  }
  return allumes;
}

void ContexteGL::Projection2D(double largeur, double hauteur) {
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  gluOrtho2D(0.0, largeur, 0.0, hauteur);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
}
