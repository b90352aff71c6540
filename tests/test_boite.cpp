// Level boxes: which faces are drawn, where, with which texture coordinates, and from which side they show.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <ostream>
#include <tuple>

#include "boite.h"
#include "contexte_gl.h"
#include "entetes_gl.h"
#include "monde_outils.h"

namespace {

// One face as the box must draw it: its bit, its outward normal, and its corners as -1 / +1 steps from
// the centre along X, Y, Z, each with the texture coordinates it must carry.
struct FaceAttendue {
  // Also the suffix of the test's name, so it must be unique in the table and made of letters,
  // digits or underscores.
  const char* nom;
  unsigned char bit;
  int normale[3];
  // The corners turn counter-clockwise seen from outside, which is the front side in OpenGL by
  // default. For ZPlus they go (-1, -1), (1, -1), (1, 1), (-1, 1) as seen from +Z.
  int coins[4][3];
};

// Texture coordinates of the four corners, in the order of FaceAttendue::coins.
const double COORDONNEES[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};

// One row per face bit. On the four side faces the first two corners are at z = -1, so the second
// texture coordinate grows with Z.
const FaceAttendue FACES[] = {
    {"ZMoins", FACE_Z_MOINS, {0, 0, -1}, {{1, -1, -1}, {-1, -1, -1}, {-1, 1, -1}, {1, 1, -1}}},
    {"ZPlus", FACE_Z_PLUS, {0, 0, 1}, {{-1, -1, 1}, {1, -1, 1}, {1, 1, 1}, {-1, 1, 1}}},
    {"YPlus", FACE_Y_PLUS, {0, 1, 0}, {{1, 1, -1}, {-1, 1, -1}, {-1, 1, 1}, {1, 1, 1}}},
    {"XMoins", FACE_X_MOINS, {-1, 0, 0}, {{-1, 1, -1}, {-1, -1, -1}, {-1, -1, 1}, {-1, 1, 1}}},
    {"XPlus", FACE_X_PLUS, {1, 0, 0}, {{1, -1, -1}, {1, 1, -1}, {1, 1, 1}, {1, -1, 1}}},
    {"YMoins", FACE_Y_MOINS, {0, -1, 0}, {{-1, -1, -1}, {1, -1, -1}, {1, -1, 1}, {-1, -1, 1}}},
};

// Found by googletest through the type's namespace; a failing case then shows the face's name
// instead of the bytes of the struct.
void PrintTo(const FaceAttendue& face, std::ostream* sortie) { *sortie << face.nom; }

// Centre of the boxes these tests draw, world coordinates.
const int CX = 10, CY = 20, CZ = 30;

// Holds one texture name at most, so a test may call TextureUnie once; any further texture is the
// test's own to delete.
class BoiteDessinee : public ContexteGL {
 protected:
  void TearDown() override {
    if (m_texture != 0) glDeleteTextures(1, &m_texture);
  }

  // A one-texel texture of the given colour, made here and deleted with the test.
  GLuint TextureUnie(GLubyte r, GLubyte g, GLubyte b) {
    const GLubyte texel[4] = {r, g, b, 255};
    glGenTextures(1, &m_texture);
    glBindTexture(GL_TEXTURE_2D, m_texture);
    // Nearest sampling returns the texel itself, so the colour read back can be compared exactly.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, texel);
    // Left unbound, so the colour can only reach the screen if the box binds the texture itself.
    glBindTexture(GL_TEXTURE_2D, 0);
    return m_texture;
  }

  static GLint TextureLiee() {
    GLint liee = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &liee);
    return liee;
  }

  // Perspective camera at eye looking at the point centre; up is any axis not along the view.
  static void Regarder(const double oeil[3], const double centre[3]) {
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // At 90 degrees the view is as wide as twice the distance: a face half a cell from the eye
    // just fills the window. The near plane must stay closer than that half cell.
    gluPerspective(90.0, 1.0, 0.05, 100.0);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    // gluLookAt breaks down when up is parallel to the view. Up is Y, except when the eye and the
    // target differ in Y, as for YPlus seen from (10, 23, 30), where it is Z.
    const bool vueSelonY = std::fabs(oeil[1] - centre[1]) > 1e-6;
    gluLookAt(oeil[0], oeil[1], oeil[2], centre[0], centre[1], centre[2], 0.0, vueSelonY ? 0.0 : 1.0,
              vueSelonY ? 1.0 : 0.0);
  }

  GLuint m_texture = 0;
};

class FaceSeule : public BoiteDessinee, public ::testing::WithParamInterface<FaceAttendue> {};

// Needs no GL context: the texture number is only stored, so 7 need not name a real texture.
TEST(Boite, ConstruiteALOrigineDUneCaseEtDeplacee) {
  Boite boite(7);
  EXPECT_EQ(boite.m_texture, 7u);
  EXPECT_EQ(boite.m_tailleX, 1.0f);
  EXPECT_EQ(boite.m_tailleY, 1.0f);
  EXPECT_EQ(boite.m_tailleZ, 1.0f);
  ASSERT_NE(boite.m_position, nullptr);
  EXPECT_EQ(boite.m_position->x, 0.0f);
  EXPECT_EQ(boite.m_position->y, 0.0f);
  EXPECT_EQ(boite.m_position->z, 0.0f);
  boite.SetPosition(3, -2, 150);
  EXPECT_EQ(boite.m_position->x, 3.0f);
  EXPECT_EQ(boite.m_position->y, -2.0f);
  EXPECT_EQ(boite.m_position->z, 150.0f);
}

TEST_P(FaceSeule, DessineeALaBonnePlaceAvecSaTexture) {
  const FaceAttendue& attendue = GetParam();
  Boite boite(0);
  boite.SetPosition(CX, CY, CZ);
  const std::vector<PolygoneCapture> polygones =
      CapturerGL(CadreCube(0.0, 40.0), [&] { boite.Affiche(false, attendue.bit); }).polygones;

  const FacesDessinees faces = FacesDeBoites(polygones);
  ASSERT_EQ(faces.size(), 1u);
  // The key is the box's cell followed by the face bit, so a face drawn in the wrong place or on
  // the wrong side fails here.
  EXPECT_EQ(faces.begin()->first, std::make_tuple(CX, CY, CZ, attendue.bit));
  EXPECT_NEAR(faces.begin()->second, 1.0, 1e-3) << "the whole face, once";

  // Every vertex sent is one of the face's corners, with that corner's texture coordinates.
  for (const PolygoneCapture& polygone : polygones) {
    for (const SommetCapture& sommet : polygone) {
      const Vecteur3D& p = sommet.position;
      bool trouve = false;
      for (int coin = 0; coin < 4; ++coin) {
        // Corners are matched by position, not by order, so the face may arrive as a quad or as
        // triangles. Corner 0 of ZMoins is (10.5, 19.5, 29.5) and must carry (0, 0).
        const int* pas = attendue.coins[coin];
        if (std::fabs(p.x - (CX + 0.5 * pas[0])) < 1e-3 && std::fabs(p.y - (CY + 0.5 * pas[1])) < 1e-3 &&
            std::fabs(p.z - (CZ + 0.5 * pas[2])) < 1e-3) {
          trouve = true;
          EXPECT_NEAR(sommet.texture[0], COORDONNEES[coin][0], 1e-5) << "corner " << coin;
          EXPECT_NEAR(sommet.texture[1], COORDONNEES[coin][1], 1e-5) << "corner " << coin;
        }
      }
      EXPECT_TRUE(trouve) << "vertex (" << p.x << ", " << p.y << ", " << p.z << ") is no corner";
    }
  }
}

TEST_P(FaceSeule, VueDeLExterieurMaisPasDeLInterieur) {
  const FaceAttendue& attendue = GetParam();
  Boite boite(TextureUnie(200, 40, 90));
  boite.SetPosition(CX, CY, CZ);
  glEnable(GL_CULL_FACE);
  glEnable(GL_TEXTURE_2D);
  const double centre[3] = {CX, CY, CZ};
  // Three cells out along the normal: for XPlus the eye is at (13, 20, 30), 2.5 cells from the
  // face at x = 10.5, which then covers a fifth of the window's width around the middle pixel.
  const double dehors[3] = {CX + 3.0 * attendue.normale[0], CY + 3.0 * attendue.normale[1],
                            CZ + 3.0 * attendue.normale[2]};
  // Only a point to look at from the centre of the box: for XPlus it is (11, 20, 30), with the
  // face in between.
  const double versLaFace[3] = {CX + 1.0 * attendue.normale[0], CY + 1.0 * attendue.normale[1],
                                CZ + 1.0 * attendue.normale[2]};

  Regarder(dehors, centre);
  boite.Affiche(false, attendue.bit);
  const Pixel vu = LirePixel(LARGEUR_TEST / 2, HAUTEUR_TEST / 2);
  EXPECT_EQ(vu.r, 200);
  EXPECT_EQ(vu.g, 40);
  EXPECT_EQ(vu.b, 90);

  // Wipes the first view, whose lit pixels would otherwise be counted below.
  glClear(GL_COLOR_BUFFER_BIT);
  Regarder(centre, versLaFace);
  boite.Affiche(false, attendue.bit);
  EXPECT_EQ(PixelsAllumes(), 0) << "the inner side of the face is culled";

  // The same view without culling does show the face: the previous check was not looking away.
  glDisable(GL_CULL_FACE);
  boite.Affiche(false, attendue.bit);
  EXPECT_GT(PixelsAllumes(), LARGEUR_TEST * HAUTEUR_TEST / 2);
}

INSTANTIATE_TEST_SUITE_P(Boite, FaceSeule, ::testing::ValuesIn(FACES),
                         [](const ::testing::TestParamInfo<FaceAttendue>& info) { return info.param.nom; });

// The six low bits each select a face. 0xC0 sets only the two bits above them, so it must draw as
// little as 0x00.
TEST_F(BoiteDessinee, MasqueCompletSixFacesEtBitsHautsIgnores) {
  Boite boite(0);
  boite.SetPosition(CX, CY, CZ);
  for (unsigned char masque : {0xFF, 0x3F}) {
    const FacesDessinees faces =
        FacesDeBoites(CapturerGL(CadreCube(0.0, 40.0), [&] { boite.Affiche(false, masque); }).polygones);
    EXPECT_EQ(faces.size(), 6u) << "mask " << int(masque);
    for (const auto& face : faces) EXPECT_NEAR(face.second, 1.0, 1e-3);
  }
  for (unsigned char masque : {0x00, 0xC0}) {
    EXPECT_TRUE(CapturerGL(CadreCube(0.0, 40.0), [&] { boite.Affiche(false, masque); }).polygones.empty())
        << "mask " << int(masque);
    // A batch left open would make this query an error.
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
  }
}

// The position counts in boxes, not in cells: each coordinate is multiplied by the size on its
// axis, so (1, 2, 3) with sizes 2, 3, 4 gives the centre (2, 6, 12).
TEST_F(BoiteDessinee, TaillesParAxe) {
  Boite boite(0);
  boite.SetPosition(1, 2, 3);
  boite.m_tailleX = 2.0f;
  boite.m_tailleY = 3.0f;
  boite.m_tailleZ = 4.0f;
  const std::vector<PolygoneCapture> polygones =
      CapturerGL(CadreCube(-1.0, 20.0), [&] { boite.Affiche(false, 0x3F); }).polygones;
  ASSERT_FALSE(polygones.empty());
  // Centre (2, 6, 12), half extents (1, 1.5, 2).
  double minimum[3] = {1e9, 1e9, 1e9}, maximum[3] = {-1e9, -1e9, -1e9};
  for (const PolygoneCapture& polygone : polygones) {
    for (const SommetCapture& s : polygone) {
      const double c[3] = {s.position.x, s.position.y, s.position.z};
      // Keeps the extreme vertices on each axis; they must lie half a size either side of the
      // centre, as 4.5 and 7.5 on Y.
      for (int a = 0; a < 3; ++a) {
        minimum[a] = std::min(minimum[a], c[a]);
        maximum[a] = std::max(maximum[a], c[a]);
      }
    }
  }
  EXPECT_NEAR(minimum[0], 1.0, 1e-3);
  EXPECT_NEAR(maximum[0], 3.0, 1e-3);
  EXPECT_NEAR(minimum[1], 4.5, 1e-3);
  EXPECT_NEAR(maximum[1], 7.5, 1e-3);
  EXPECT_NEAR(minimum[2], 10.0, 1e-3);
  EXPECT_NEAR(maximum[2], 14.0, 1e-3);
}

TEST_F(BoiteDessinee, CacheeNeLieRienEtNeDessineRien) {
  const GLuint autre = TextureUnie(10, 20, 30);
  GLuint texture = 0;
  // A name without an image is enough here, since only the binding is compared.
  glGenTextures(1, &texture);
  Boite boite(texture);
  boite.SetPosition(CX, CY, CZ);
  // A known binding that is not the box's own, so that a hidden box binding its texture would
  // show.
  glBindTexture(GL_TEXTURE_2D, autre);

  EXPECT_TRUE(CapturerGL(CadreCube(0.0, 40.0), [&] { boite.Affiche(true, 0xFF); }).polygones.empty());
  // Repeated outside the capture, to check the pixels and the binding after a plain call.
  boite.Affiche(true, 0xFF);
  EXPECT_EQ(PixelsAllumes(), 0);
  EXPECT_EQ(TextureLiee(), static_cast<GLint>(autre));

  boite.Affiche(false, 0xFF);
  // The same box, no longer hidden, does light pixels: the zero above did not come from a view
  // that misses it.
  EXPECT_GT(PixelsAllumes(), 0);
  EXPECT_EQ(TextureLiee(), static_cast<GLint>(texture)) << "a drawn box binds its own texture";
  // TearDown deletes only the texture made by TextureUnie.
  glDeleteTextures(1, &texture);
}

}  // namespace
