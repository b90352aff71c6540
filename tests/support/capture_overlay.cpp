// Test support for the overlay drawing: feedback capture, matrix snapshots, the temporary game folder.
#include "capture_overlay.h"

#include <GL/glu.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <limits>

#include "sdlglutils.h"

namespace {

const int TAILLE_TAMPON = 1 << 18;           // floats of feedback
const int FLOTTANTS_PAR_SOMMET = 3 + 4 + 4;  // GL_3D_COLOR_TEXTURE: x y z, r g b a, s t r q

SommetCapture LireSommet(const GLfloat* v) { return {v[0], v[1], v[3], v[4], v[5], v[6], v[7], v[8]}; }

bool MemePoint(const SommetCapture& a, const SommetCapture& b) {
  return std::fabs(a.x - b.x) < 1e-3f && std::fabs(a.y - b.y) < 1e-3f;
}

QuadCapture Quad(const std::vector<SommetCapture>& coins) {
  QuadCapture quad;
  for (const SommetCapture& coin : coins) {
    const bool connu = std::any_of(quad.sommets.begin(), quad.sommets.end(),
                                   [&](const SommetCapture& s) { return MemePoint(s, coin); });
    if (!connu) quad.sommets.push_back(coin);
  }
  const float infini = std::numeric_limits<float>::infinity();
  quad.gauche = quad.bas = quad.sMin = quad.tMin = infini;
  quad.droite = quad.haut = quad.sMax = quad.tMax = -infini;
  for (const SommetCapture& s : quad.sommets) {
    quad.gauche = std::min(quad.gauche, s.x);
    quad.droite = std::max(quad.droite, s.x);
    quad.bas = std::min(quad.bas, s.y);
    quad.haut = std::max(quad.haut, s.y);
    quad.sMin = std::min(quad.sMin, s.s);
    quad.sMax = std::max(quad.sMax, s.s);
    quad.tMin = std::min(quad.tMin, s.t);
    quad.tMax = std::max(quad.tMax, s.t);
  }
  return quad;
}

// Number of vertices that follow a feedback token other than a polygon.
int SommetsDuJeton(GLint jeton) {
  if (jeton == GL_LINE_TOKEN || jeton == GL_LINE_RESET_TOKEN) return 2;
  return 1;  // point, bitmap and pixel tokens
}

}  // namespace

const SommetCapture& QuadCapture::Coin(float x, float y) const {
  return *std::min_element(sommets.begin(), sommets.end(), [&](const SommetCapture& a, const SommetCapture& b) {
    return std::hypot(a.x - x, a.y - y) < std::hypot(b.x - x, b.y - y);
  });
}

std::vector<QuadCapture> CapturerQuads(const std::function<void()>& dessiner) {
  static GLfloat tampon[TAILLE_TAMPON];
  GLint viewport[4];
  glGetIntegerv(GL_VIEWPORT, viewport);
  const GLboolean cullEtait = glIsEnabled(GL_CULL_FACE);
  glViewport(0, 0, 640, 480);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  glFeedbackBuffer(TAILLE_TAMPON, GL_3D_COLOR_TEXTURE, tampon);
  glRenderMode(GL_FEEDBACK);
  dessiner();
  const GLint taille = glRenderMode(GL_RENDER);
  glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
  if (!cullEtait) glDisable(GL_CULL_FACE);

  std::vector<QuadCapture> quads;
  if (taille < 0) {
    ADD_FAILURE() << "feedback buffer overflow";
    return quads;
  }
  std::vector<SommetCapture> triangleEnAttente;
  for (GLint i = 0; i < taille;) {
    const GLint jeton = static_cast<GLint>(tampon[i++]);
    if (jeton == GL_PASS_THROUGH_TOKEN) {
      ++i;
      continue;
    }
    if (jeton != GL_POLYGON_TOKEN) {
      i += SommetsDuJeton(jeton) * FLOTTANTS_PAR_SOMMET;
      continue;
    }
    const GLint n = static_cast<GLint>(tampon[i++]);
    std::vector<SommetCapture> coins;
    for (GLint k = 0; k < n; ++k, i += FLOTTANTS_PAR_SOMMET) coins.push_back(LireSommet(&tampon[i]));
    if (n == 3 && triangleEnAttente.empty()) {
      triangleEnAttente = coins;
      continue;
    }
    coins.insert(coins.end(), triangleEnAttente.begin(), triangleEnAttente.end());
    triangleEnAttente.clear();
    quads.push_back(Quad(coins));
  }
  if (!triangleEnAttente.empty()) ADD_FAILURE() << "a lone triangle was drawn";
  return quads;
}

std::vector<QuadCapture> QuadsDeHaut(const std::vector<QuadCapture>& quads, float haut) {
  std::vector<QuadCapture> choisis;
  for (const QuadCapture& quad : quads) {
    if (std::fabs(quad.haut - haut) < 0.01f) choisis.push_back(quad);
  }
  return choisis;
}

EtatMatrices LireEtatMatrices() {
  EtatMatrices etat{};
  glGetFloatv(GL_MODELVIEW_MATRIX, etat.modelview);
  glGetFloatv(GL_PROJECTION_MATRIX, etat.projection);
  glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &etat.profondeurModelview);
  glGetIntegerv(GL_PROJECTION_STACK_DEPTH, &etat.profondeurProjection);
  glGetIntegerv(GL_MATRIX_MODE, &etat.mode);
  return etat;
}

void ComparerEtatsMatrices(const EtatMatrices& attendu, const EtatMatrices& obtenu) {
  for (int i = 0; i < 16; ++i) {
    EXPECT_FLOAT_EQ(obtenu.modelview[i], attendu.modelview[i]) << "modelview " << i;
    EXPECT_FLOAT_EQ(obtenu.projection[i], attendu.projection[i]) << "projection " << i;
  }
  EXPECT_EQ(obtenu.profondeurModelview, attendu.profondeurModelview);
  EXPECT_EQ(obtenu.profondeurProjection, attendu.profondeurProjection);
  EXPECT_EQ(obtenu.mode, attendu.mode);
}

void PoserMatricesDeScene() {
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  gluPerspective(70.0, 4.0 / 3.0, 0.1, 1000.0);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  glTranslatef(-100.0f, -101.0f, -95.0f);
  glRotatef(30.0f, 0.0f, 1.0f, 0.0f);
}



ImageTest ImageUnie(int largeur, int hauteur, unsigned char r, unsigned char g, unsigned char b, unsigned char a) {
  ImageTest image{largeur, hauteur, std::vector<unsigned char>(static_cast<size_t>(largeur) * hauteur * 4)};
  for (int y = 0; y < hauteur; ++y) {
    for (int x = 0; x < largeur; ++x) image.Fixer(x, y, r, g, b, a);
  }
  return image;
}
