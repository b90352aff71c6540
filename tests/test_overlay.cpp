// The 640 x 480 overlay space: entering it over a 3D scene and leaving the scene as it was.
#include <gtest/gtest.h>

#include <vector>

#include "capture_overlay.h"
#include "contexte_gl.h"
#include "entetes_gl.h"
#include "overlay.h"

namespace {

class Overlay : public ContexteGL {};

TEST_F(Overlay, DebutPoseLEspaceDeSixCentQuaranteSurQuatreCentQuatreVingts) {
  PoserMatricesDeScene();
  // Both flags are off by default in a new GL context, so they are turned on here; otherwise the
  // checks that the overlay disables them would pass even if it did nothing.
  glEnable(GL_LIGHTING);
  glEnable(GL_DEPTH_TEST);
  const EtatMatrices scene = LireEtatMatrices();
  DebutOverlay();
  const EtatMatrices overlay = LireEtatMatrices();
  EXPECT_EQ(overlay.mode, GL_MODELVIEW);
  // One level more on each stack shows a push, which leaves the scene's own matrices underneath.
  EXPECT_EQ(overlay.profondeurModelview, scene.profondeurModelview + 1);
  EXPECT_EQ(overlay.profondeurProjection, scene.profondeurProjection + 1);
  EXPECT_FALSE(glIsEnabled(GL_LIGHTING));
  EXPECT_FALSE(glIsEnabled(GL_DEPTH_TEST));
  // The overlay's corners land on the viewport's corners.
  const std::vector<QuadCapture> quads = QuadsDe(CapturerGL(CadreOverlay(), [] {
    // Drawn before FinOverlay with no transform of its own, so its bounds depend on the overlay's
    // matrices.
    glBegin(GL_QUADS);
    glVertex2f(0.0f, 0.0f);
    glVertex2f(640.0f, 0.0f);
    glVertex2f(640.0f, 480.0f);
    glVertex2f(0.0f, 480.0f);
    glEnd();
  }));
  // Fatal, because quads[0] is read next and an empty capture has no such element.
  ASSERT_EQ(quads.size(), 1u);
  EXPECT_NEAR(quads[0].gauche, 0.0f, 1e-3);
  EXPECT_NEAR(quads[0].bas, 0.0f, 1e-3);
  EXPECT_NEAR(quads[0].droite, 640.0f, 1e-3);
  EXPECT_NEAR(quads[0].haut, 480.0f, 1e-3);
  FinOverlay();
  ComparerEtatsMatrices(scene, LireEtatMatrices());
  EXPECT_TRUE(glIsEnabled(GL_LIGHTING));
  EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
}

}  // namespace
