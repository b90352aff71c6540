// Test support: a real SDL window with an OpenGL context, and reading back what was drawn.
#ifndef VIRELUNE_TESTS_CONTEXTE_GL_H
#define VIRELUNE_TESTS_CONTEXTE_GL_H

#include <SDL.h>
#include <gtest/gtest.h>

#include <vector>

#include "entetes_gl.h"

// Window size of the test context, pixels.
const int LARGEUR_TEST = 128;
const int HAUTEUR_TEST = 128;

struct Pixel {
  unsigned char r, g, b, a;
};

// Opens (once per test program) a LARGEUR_TEST x HAUTEUR_TEST double-buffered OpenGL window.
// Each test starts with a cleared black frame, identity matrices, and no lighting, depth or texture.
class ContexteGL : public ::testing::Test {
 protected:
  static void SetUpTestSuite();
  void SetUp() override;

  // The pixel at window coordinates (x, y), origin bottom left.
  static Pixel LirePixel(int x, int y);
  // Texels of mipmap level 0 of the bound texture, as GL_RGBA or GL_RGB bytes, rows from t = 0 upwards.
  static std::vector<unsigned char> LireTexels(int largeur, int hauteur, GLenum format = GL_RGBA);
  // Number of pixels of the whole window that are not black.
  static int PixelsAllumes();
  // Sets an orthographic projection of [0, largeur] x [0, hauteur] onto the window.
  static void Projection2D(double largeur, double hauteur);
};

#endif
