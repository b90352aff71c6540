// Test support for the overlay drawing: feedback capture, matrix snapshots, the temporary game folder.
#include "capture_overlay.h"

#include "entetes_gl.h"

#include <algorithm>
#include <cmath>

namespace {

// The overlay's own units: its projection spans 640 x 480 whatever the window.
const GLsizei LARGEUR_OVERLAY = 640;
const GLsizei HAUTEUR_OVERLAY = 480;

// Only x and y are compared, each to within 0.001 unit. Colour, depth and texture coordinates play
// no part, so the two ends of the diagonal shared by a pair of triangles count once.
bool MemePoint(const SommetCapture& a, const SommetCapture& b) {
  return std::fabs(a.position.x - b.position.x) < 1e-3f && std::fabs(a.position.y - b.position.y) < 1e-3f;
}

// The list must hold at least one vertex, because the texture extremes are read through iterators
// that would be end() on an empty one. Six vertices from two triangles normally reduce to four
// corners.
QuadCapture Quad(const std::vector<SommetCapture>& coins) {
  QuadCapture quad;
  for (const SommetCapture& coin : coins) {
    const bool connu = std::any_of(quad.sommets.begin(), quad.sommets.end(),
                                   [&](const SommetCapture& s) { return MemePoint(s, coin); });
    // The first vertex seen at a position is kept, so its colour and texture coordinates stand for
    // that corner.
    if (!connu) quad.sommets.push_back(coin);
  }
  const Encadrement encadrement = EncadrementDe(quad.sommets);
  quad.gauche = encadrement.minimum.x;
  quad.droite = encadrement.maximum.x;
  quad.bas = encadrement.minimum.y;
  quad.haut = encadrement.maximum.y;
  const auto selonS = [](const SommetCapture& a, const SommetCapture& b) { return a.texture[0] < b.texture[0]; };
  const auto selonT = [](const SommetCapture& a, const SommetCapture& b) { return a.texture[1] < b.texture[1]; };
  const auto s = std::minmax_element(quad.sommets.begin(), quad.sommets.end(), selonS);
  const auto t = std::minmax_element(quad.sommets.begin(), quad.sommets.end(), selonT);
  // s and t point into quad.sommets, which must not grow or shrink between the search and these
  // reads.
  quad.sMin = s.first->texture[0];
  quad.sMax = s.second->texture[0];
  quad.tMin = t.first->texture[1];
  quad.tMax = t.second->texture[1];
  return quad;
}

// Joins each triangle to the next polygon, as GL splits a quad in two; a polygon of four or more corners
// that comes alone is a quad already.
std::vector<QuadCapture> QuadsDesPolygones(const std::vector<PolygoneCapture>& polygones) {
  std::vector<QuadCapture> quads;
  PolygoneCapture triangleEnAttente;
  // Each polygon is taken by value because the waiting triangle's corners are appended to it
  // below.
  for (PolygoneCapture coins : polygones) {
    if (coins.size() == 3 && triangleEnAttente.empty()) {
      triangleEnAttente = coins;
      continue;
    }
    // With no triangle waiting this adds nothing. Otherwise the later triangle's vertices come
    // first, so the front corner, whose alpha QuadCapture::Alpha reads, belongs to the second
    // triangle drawn.
    coins.insert(coins.end(), triangleEnAttente.begin(), triangleEnAttente.end());
    triangleEnAttente.clear();
    quads.push_back(Quad(coins));
  }
  // A leftover triangle fails the test without stopping it, and the quads completed before it are
  // still returned.
  if (!triangleEnAttente.empty()) ADD_FAILURE() << "a lone triangle was drawn";
  return quads;
}

}  // namespace

// The reference points into sommets, so it lasts no longer than the quad, and sommets must not be
// empty. At equal distances the corner stored first wins.
const SommetCapture& QuadCapture::Coin(float x, float y) const {
  const auto distance = [&](const SommetCapture& s) { return std::hypot(s.position.x - x, s.position.y - y); };
  return *std::min_element(sommets.begin(), sommets.end(),
                           [&](const SommetCapture& a, const SommetCapture& b) { return distance(a) < distance(b); });
}

CadreCapture CadreOverlay() {
  return {[] { glViewport(0, 0, LARGEUR_OVERLAY, HAUTEUR_OVERLAY); }, Repere::Fenetre, FacesCapturees::AvantSeulement};
}

std::vector<QuadCapture> QuadsDe(const CaptureGL& capture) { return QuadsDesPolygones(capture.polygones); }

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
  // Entries may differ by a few units in the last place, while stack depths and mode must match
  // exactly. EXPECT carries on after a mismatch, so one run reports every differing entry.
  for (int i = 0; i < 16; ++i) {
    EXPECT_FLOAT_EQ(obtenu.modelview[i], attendu.modelview[i]) << "modelview " << i;
    EXPECT_FLOAT_EQ(obtenu.projection[i], attendu.projection[i]) << "projection " << i;
  }
  EXPECT_EQ(obtenu.profondeurModelview, attendu.profondeurModelview);
  EXPECT_EQ(obtenu.profondeurProjection, attendu.profondeurProjection);
  EXPECT_EQ(obtenu.mode, attendu.mode);
}

// Neither matrix is left at identity, and GL_MODELVIEW stays the current mode. As GL multiplies on
// the right, a vertex is turned about y first and then moved.
void PoserMatricesDeScene() {
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  gluPerspective(70.0, 4.0 / 3.0, 0.1, 1000.0);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  glTranslatef(-100.0f, -101.0f, -95.0f);
  glRotatef(30.0f, 0.0f, 1.0f, 0.0f);
}
