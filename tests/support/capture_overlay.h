// Test support for the overlay drawing: quads captured in feedback mode, matrix state, a game folder.
#ifndef VIRELUNE_TESTS_CAPTURE_OVERLAY_H
#define VIRELUNE_TESTS_CAPTURE_OVERLAY_H

#include <functional>
#include <string>
#include <vector>

#include "capture_gl.h"
#include "contexte_gl.h"
#include "dossier_de_jeu.h"
#include "entetes_gl.h"
#include "images_test.h"

// One quad as drawn (GL reports it as two triangles in feedback mode; they are joined again here).
// Corner positions are in overlay units, their z the window depth.
struct QuadCapture {
  std::vector<SommetCapture> sommets;  // its distinct corners
  float gauche, droite, bas, haut;     // bounding box, overlay units
  float sMin, sMax, tMin, tMax;        // texture coordinates spanned
  // The corner nearest to (x, y).
  const SommetCapture& Coin(float x, float y) const;
  float Largeur() const { return droite - gauche; }
  float Alpha() const { return sommets.front().couleur[3]; }
};

// The overlay's frame: a 640 x 480 viewport, so that the corners come back in overlay units whatever
// the window size. Back faces are culled as in the game, so a quad wound the wrong way is missing.
CadreCapture CadreOverlay();

// The quads of a capture, in drawing order.
std::vector<QuadCapture> QuadsDe(const CaptureGL& capture);

// The quads of a capture whose top edge lies at haut (within 0.01 unit).
std::vector<QuadCapture> QuadsDeHaut(const std::vector<QuadCapture>& quads, float haut);

// Both matrices, their stack depths and the current matrix mode.
struct EtatMatrices {
  GLfloat modelview[16];
  GLfloat projection[16];
  GLint profondeurModelview;
  GLint profondeurProjection;
  GLint mode;
};
EtatMatrices LireEtatMatrices();
void ComparerEtatsMatrices(const EtatMatrices& attendu, const EtatMatrices& obtenu);

// Puts a perspective projection and a moved camera in place, as the 3D scene leaves them.
void PoserMatricesDeScene();

#endif
