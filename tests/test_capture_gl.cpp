// The tests' feedback capture: vertices read back in both units, culled faces, other primitives, overflow.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "capture_gl.h"
#include "contexte_gl.h"
#include "entetes_gl.h"
#include "monde_outils.h"

namespace {

class CaptureGLTest : public ContexteGL {
 protected:
  // The fixture leaves the culled side alone: the next test finds GL's own default again.
  void TearDown() override { glCullFace(GL_BACK); }
};

// One triangle, every vertex with its own colour and texture coordinates.
struct SommetDessine {
  float x, y, z;
  float couleur[4];
  float texture[4];
};
// The corners run counter-clockwise, so this is a front face under the tests' 2D projection.
// Colours and texture coordinates differ from corner to corner to expose a mix-up, and the fourth
// texture coordinate of 2 would reveal a division or a dropped component.
const SommetDessine TRIANGLE[3] = {
    {10.0f, 20.0f, 0.0f, {1.0f, 0.0f, 0.25f, 0.5f}, {0.0f, 1.0f, 0.5f, 1.0f}},
    {90.0f, 20.0f, 0.5f, {0.0f, 1.0f, 0.5f, 0.75f}, {1.0f, 0.0f, 0.25f, 2.0f}},
    {50.0f, 100.0f, -0.5f, {0.5f, 0.5f, 1.0f, 1.0f}, {0.5f, 0.5f, 0.0f, 1.0f}},
};

void DessinerTriangle() {
  glBegin(GL_TRIANGLES);
  for (const SommetDessine& s : TRIANGLE) {
    // Colour and texture coordinates come before the vertex because glVertex takes the values
    // current at the time of the call.
    glColor4fv(s.couleur);
    glTexCoord4fv(s.texture);
    glVertex3f(s.x, s.y, s.z);
  }
  glEnd();
}

// A triangle at depth z that faces +z (counter-clockwise seen from +z) or -z.
void DessinerTriangleVers(bool versPlusZ, float z) {
  glBegin(GL_TRIANGLES);
  glVertex3f(10.0f, 10.0f, z);
  // Swapping the second and third corners reverses the winding, and with it the side the triangle
  // faces, without changing its area or place.
  glVertex3f(versPlusZ ? 60.0f : 10.0f, versPlusZ ? 10.0f : 60.0f, z);
  glVertex3f(versPlusZ ? 10.0f : 60.0f, versPlusZ ? 60.0f : 10.0f, z);
  glEnd();
}

TEST_F(CaptureGLTest, FenetreDonneLesPixelsLaProfondeurLesCouleursEtLesTextures) {
  Projection2D(LARGEUR_TEST, HAUTEUR_TEST);  // depth -1 near ... 1 far, window depth 0 ... 1
  const CaptureGL capture = CapturerGL({nullptr, Repere::Fenetre, FacesCapturees::SelonEtat}, DessinerTriangle);
  ASSERT_EQ(capture.polygones.size(), 1u);
  EXPECT_TRUE(capture.autresJetons.empty());
  const PolygoneCapture& triangle = capture.polygones[0];
  ASSERT_EQ(triangle.size(), 3u);
  // With the depth rule below, the corners at z 0, 0.5 and -0.5 come back at 0.5, 0.25 and 0.75.
  // The order of the vertices is checked too, since each is compared with the one drawn at the
  // same rank.
  for (int i = 0; i < 3; ++i) {
    const SommetDessine& attendu = TRIANGLE[i];
    EXPECT_NEAR(triangle[i].position.x, attendu.x, 1e-3) << i;
    EXPECT_NEAR(triangle[i].position.y, attendu.y, 1e-3) << i;
    // gluOrtho2D looks down -z: a vertex at z lies at depth (1 - z) / 2.
    EXPECT_NEAR(triangle[i].position.z, (1.0f - attendu.z) / 2.0f, 1e-5) << i;
    for (int k = 0; k < 4; ++k) {
      EXPECT_NEAR(triangle[i].couleur[k], attendu.couleur[k], 1e-5) << i << " " << k;
      EXPECT_NEAR(triangle[i].texture[k], attendu.texture[k], 1e-5) << i << " " << k;
    }
  }
}

// The drawing moves the modelview itself: its vertices still come back through the matrices the capture
// started with, so the drawing's own move shows in them.
TEST_F(CaptureGLTest, ObjetRameneParLesMatricesDuDebut) {
  glMatrixMode(GL_PROJECTION);
  // The volume is off-centre and its depth differs from its width, so a mistake in undoing the
  // projection or the viewport does not cancel out by symmetry.
  glOrtho(-5.0, 15.0, -8.0, 12.0, -20.0, 20.0);
  glMatrixMode(GL_MODELVIEW);
  glTranslatef(1.0f, -2.0f, 3.0f);
  glRotatef(30.0f, 0.0f, 1.0f, 0.0f);
  const CaptureGL capture = CapturerGL({nullptr, Repere::Objet, FacesCapturees::SelonEtat}, [] {
    glPushMatrix();
    glTranslatef(0.0f, 4.0f, 0.0f);
    glBegin(GL_TRIANGLES);
    glVertex3f(2.0f, 1.0f, -1.0f);
    glVertex3f(6.0f, 1.5f, 0.0f);
    glVertex3f(3.0f, 5.0f, 1.0f);
    glEnd();
    glPopMatrix();
  });
  ASSERT_EQ(capture.polygones.size(), 1u);
  const PolygoneCapture& triangle = capture.polygones[0];
  ASSERT_EQ(triangle.size(), 3u);
  // Only the drawing's own translation of 4 along y remains: 1, 1.5 and 5 become 5, 5.5 and 9.
  // Undoing the matrix in force at each glVertex would have given back the original values.
  const float attendus[3][3] = {{2.0f, 5.0f, -1.0f}, {6.0f, 5.5f, 0.0f}, {3.0f, 9.0f, 1.0f}};
  for (int i = 0; i < 3; ++i) {
    EXPECT_NEAR(triangle[i].position.x, attendus[i][0], 1e-4) << i;
    EXPECT_NEAR(triangle[i].position.y, attendus[i][1], 1e-4) << i;
    EXPECT_NEAR(triangle[i].position.z, attendus[i][2], 1e-4) << i;
  }
}

struct CasFaces {
  // This name becomes the test's suffix, so it must be unique among the cases and made of
  // characters GoogleTest accepts in a name.
  const char* nom;
  FacesCapturees faces;
  // Whether GL_CULL_FACE is enabled before the capture; here "Avant" is about time, while in
  // avantVue it means the front face.
  bool cullAvant;
  GLenum coteAvant;  // glCullFace before the capture
  bool avantVue, arriereVue;
};

// SelonEtat follows the culling set by the caller. AvantSeulement keeps the front face whatever
// that setting is, even when the caller culls the front.
const CasFaces CAS_FACES[] = {
    {"SelonEtatSansElimination", FacesCapturees::SelonEtat, false, GL_BACK, true, true},
    {"SelonEtatEliminantLArriere", FacesCapturees::SelonEtat, true, GL_BACK, true, false},
    {"SelonEtatEliminantLAvant", FacesCapturees::SelonEtat, true, GL_FRONT, false, true},
    {"AvantSeulementSansElimination", FacesCapturees::AvantSeulement, false, GL_FRONT, true, false},
    {"AvantSeulementEliminantLAvant", FacesCapturees::AvantSeulement, true, GL_FRONT, true, false},
};

class FacesDeLaCapture : public CaptureGLTest, public ::testing::WithParamInterface<CasFaces> {};

// One triangle facing the viewer at depth z 0.5 and one facing away at z -0.5, told apart by their depth.
TEST_P(FacesDeLaCapture, GardeLesFacesDemandeesEtRemetLEtat) {
  const CasFaces& cas = GetParam();
  Projection2D(LARGEUR_TEST, HAUTEUR_TEST);
  if (cas.cullAvant) glEnable(GL_CULL_FACE);
  // The side is set even when culling is off, because the capture must give it back in that case
  // as well.
  glCullFace(cas.coteAvant);
  const CaptureGL capture = CapturerGL({nullptr, Repere::Fenetre, cas.faces}, [] {
    DessinerTriangleVers(true, 0.5f);
    DessinerTriangleVers(false, -0.5f);
  });
  bool avantVue = false, arriereVue = false;
  // Window depth tells the triangles apart: z 0.5 gives 0.25, below the 0.5 threshold, and z -0.5
  // gives 0.75.
  for (const PolygoneCapture& polygone : capture.polygones) {
    ASSERT_FALSE(polygone.empty());
    (polygone[0].position.z < 0.5f ? avantVue : arriereVue) = true;
  }
  // The two flags alone would miss a triangle captured twice; the count rules that out.
  EXPECT_EQ(capture.polygones.size(), static_cast<size_t>(cas.avantVue + cas.arriereVue));
  EXPECT_EQ(avantVue, cas.avantVue);
  EXPECT_EQ(arriereVue, cas.arriereVue);
  EXPECT_EQ(glIsEnabled(GL_CULL_FACE), cas.cullAvant ? GL_TRUE : GL_FALSE);
  GLint cote = 0;
  glGetIntegerv(GL_CULL_FACE_MODE, &cote);
  EXPECT_EQ(cote, static_cast<GLint>(cas.coteAvant));
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

INSTANTIATE_TEST_SUITE_P(Capture, FacesDeLaCapture, ::testing::ValuesIn(CAS_FACES),
                         [](const ::testing::TestParamInfo<CasFaces>& info) { return info.param.nom; });

// Points, lines, markers, bitmaps and pixel rectangles are stepped over by their own lengths, so the
// polygons around them are read whole.
TEST_F(CaptureGLTest, AutresPrimitivesNoteesEtSauteesSansDecalerLesPolygones) {
  Projection2D(LARGEUR_TEST, HAUTEUR_TEST);
  // One white RGBA pixel, enough for glDrawPixels to write its token in the feedback buffer.
  const GLubyte pixel[4] = {255, 255, 255, 255};
  const CaptureGL capture = CapturerGL({nullptr, Repere::Fenetre, FacesCapturees::SelonEtat}, [&] {
    glBegin(GL_POINTS);
    glVertex2f(5.0f, 5.0f);
    glEnd();
    DessinerTriangle();
    glPassThrough(7.0f);
    glBegin(GL_LINES);
    glVertex2f(1.0f, 1.0f);
    glVertex2f(100.0f, 1.0f);
    glEnd();
    // The bitmap and both pixel operations need a valid raster position; outside the view volume
    // it would be invalid and they would leave no token.
    glRasterPos2f(3.0f, 3.0f);
    glBitmap(0, 0, 0.0f, 0.0f, 0.0f, 0.0f, nullptr);
    glDrawPixels(1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
    glCopyPixels(0, 0, 1, 1, GL_COLOR);
    // This second triangle comes after all the other tokens, so a wrong length for any of them
    // would shift its values.
    DessinerTriangle();
  });
  ASSERT_EQ(capture.autresJetons.size(), 6u);
  EXPECT_EQ(capture.autresJetons[0], GL_POINT_TOKEN);
  EXPECT_EQ(capture.autresJetons[1], GL_PASS_THROUGH_TOKEN);
  // GL uses the reset token for a segment that restarts the line stipple, as the first of a
  // GL_LINES pair does; either token is accepted.
  EXPECT_TRUE(capture.autresJetons[2] == GL_LINE_TOKEN || capture.autresJetons[2] == GL_LINE_RESET_TOKEN);
  EXPECT_EQ(capture.autresJetons[3], GL_BITMAP_TOKEN);
  EXPECT_EQ(capture.autresJetons[4], GL_DRAW_PIXEL_TOKEN);
  EXPECT_EQ(capture.autresJetons[5], GL_COPY_PIXEL_TOKEN);
  ASSERT_EQ(capture.polygones.size(), 2u);
  for (const PolygoneCapture& triangle : capture.polygones) {
    ASSERT_EQ(triangle.size(), 3u);
    for (int i = 0; i < 3; ++i) {
      EXPECT_NEAR(triangle[i].position.x, TRIANGLE[i].x, 1e-3);
      // The fourth texture coordinate is the last value of a vertex, so a shift of a single float
      // shows here.
      EXPECT_NEAR(triangle[i].texture[3], TRIANGLE[i].texture[3], 1e-5);
    }
  }
}

TEST_F(CaptureGLTest, LeMondeRefuseToutCeQuiNEstPasPolygone) {
  Projection2D(LARGEUR_TEST, HAUTEUR_TEST);
  std::vector<PolygoneCapture> polygones;
  // The fourth setting makes any primitive other than a polygon a test failure. The macro passes
  // when its statement raises exactly one non-fatal failure containing the given text, so the
  // result is stored in a variable declared outside it.
  EXPECT_NONFATAL_FAILURE(polygones = CapturerGL({nullptr, Repere::Objet, FacesCapturees::SelonEtat, true},
                                                 [] {
                                                   DessinerTriangle();
                                                   glBegin(GL_LINES);
                                                   glVertex2f(1.0f, 1.0f);
                                                   glVertex2f(100.0f, 1.0f);
                                                   glEnd();
                                                 })
                                          .polygones,
                          "other than polygons");
  // The failure does not cost the rest of the capture: the triangle drawn before the line is still
  // returned.
  EXPECT_EQ(polygones.size(), 1u);
}

TEST_F(CaptureGLTest, DebordementEchoueRendUneCaptureVideEtQuitteLeModeRetour) {
  Projection2D(LARGEUR_TEST, HAUTEUR_TEST);
  // 35 floats a triangle: 40 000 of them are more than the 2^20 floats of the buffer.
  const auto tropDeTriangles = [] {
    // The buffer is full after about 29 959 triangles, so 40 000 leave a wide margin.
    for (int i = 0; i < 40000; ++i) DessinerTriangle();
  };
  CaptureGL capture;
  EXPECT_NONFATAL_FAILURE(
      capture = CapturerGL({nullptr, Repere::Fenetre, FacesCapturees::AvantSeulement}, tropDeTriangles),
      "overflows the feedback buffer");
  // After an overflow nothing is returned, rather than the part that did fit, so a caller cannot
  // take a truncated drawing for a complete one.
  EXPECT_TRUE(capture.polygones.empty());
  EXPECT_TRUE(capture.autresJetons.empty());
  GLint mode = 0;
  glGetIntegerv(GL_RENDER_MODE, &mode);
  // Left in feedback mode, GL would draw nothing to the window in what follows.
  EXPECT_EQ(mode, GL_RENDER);
  EXPECT_FALSE(glIsEnabled(GL_CULL_FACE)) << "the culling state is put back after an overflow too";
  // A normal capture straight afterwards shows that the overflow leaves nothing behind that spoils
  // the next one.
  EXPECT_EQ(CapturerGL({nullptr, Repere::Fenetre, FacesCapturees::SelonEtat}, DessinerTriangle).polygones.size(), 1u);
}

// Colour and texture are left at zero: the geometry helpers tested below are given positions alone
// to work from.
SommetCapture En(float x, float y, float z) { return SommetCapture{Vecteur3D(x, y, z), {}, {}}; }

struct CasNormale {
  const char* nom;
  PolygoneCapture polygone;
  // The expected vector points out of the side seen counter-clockwise, and its length is twice the
  // area: the triangle with legs 2 and 3 has area 3 and gives 6, the square of side 2 gives 8.
  Vecteur3D attendue;
};

TEST(NormaleDeFace, SensDuTourEtDoubleDeLAire) {
  const CasNormale cas[] = {
      {"TriangleDirectVersPlusZ", {En(0, 0, 7), En(2, 0, 7), En(0, 3, 7)}, Vecteur3D(0, 0, 6)},
      {"TriangleIndirectVersMoinsZ", {En(0, 0, 7), En(0, 3, 7), En(2, 0, 7)}, Vecteur3D(0, 0, -6)},
      // A quad far from the origin: all four corners count, not the first three alone.
      {"CarreVersPlusX", {En(100, 10, 20), En(100, 12, 20), En(100, 12, 22), En(100, 10, 22)}, Vecteur3D(8, 0, 0)},
      // (1, 5, 1) dents the triangle of the three others, leaving an area of 4.
      {"QuadrilatereNonConvexeVersPlusY", {En(0, 5, 0), En(0, 5, 4), En(1, 5, 1), En(4, 5, 0)}, Vecteur3D(0, 8, 0)},
      {"DeuxSommets", {En(0, 0, 0), En(1, 1, 1)}, Vecteur3D(0, 0, 0)},
      {"Vide", {}, Vecteur3D(0, 0, 0)},
  };
  // The last two cases have fewer than three corners and must give the zero vector, so a caller
  // that normalises the result has to test for it.
  for (const CasNormale& c : cas) {
    const Vecteur3D n = NormaleDeFace(c.polygone);
    EXPECT_NEAR(n.x, c.attendue.x, 1e-5) << c.nom;
    EXPECT_NEAR(n.y, c.attendue.y, 1e-5) << c.nom;
    EXPECT_NEAR(n.z, c.attendue.z, 1e-5) << c.nom;
  }
}

TEST(EncadrementDe, PlusPetitEtPlusGrandParAxe) {
  // The extremes come from different vertices: the smallest x from the second, the smallest y from
  // the first and the smallest z from the third. Returning one whole vertex as a bound would fail.
  const Encadrement e = EncadrementDe({En(1, -4, 9), En(-2, 6, 3), En(5, 0, -7)});
  EXPECT_EQ(e.minimum.x, -2.0f);
  EXPECT_EQ(e.minimum.y, -4.0f);
  EXPECT_EQ(e.minimum.z, -7.0f);
  EXPECT_EQ(e.maximum.x, 5.0f);
  EXPECT_EQ(e.maximum.y, 6.0f);
  EXPECT_EQ(e.maximum.z, 9.0f);
  // No vertices give an inverted box, with minimum at +infinity and maximum at -infinity. Any
  // point merged into it by minimum and maximum then sets both bounds, but its size must not be
  // used as it is.
  const Encadrement vide = EncadrementDe({});
  EXPECT_EQ(vide.minimum.x, std::numeric_limits<float>::infinity());
  EXPECT_EQ(vide.maximum.z, -std::numeric_limits<float>::infinity());
}

}  // namespace
