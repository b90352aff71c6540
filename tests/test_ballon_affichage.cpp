// The ball and its shadow as drawn in a real GL context: placement, bob, shadow square, blending, textures.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <ostream>
#include <vector>

#include "ballon.h"
#include "contexte_gl.h"
#include "dossier_temporaire.h"
#include "entetes_gl.h"
#include "horloge.h"
#include "images_test.h"
#include "sdlglutils.h"
#include "vecteur3D.h"

// Gravity vectors in the names of failing cases.
void PrintTo(const Vecteur3D& v, std::ostream* os) { *os << "(" << v.x << ", " << v.y << ", " << v.z << ")"; }

namespace {

// With the views below one cell spans the whole 128-pixel window: 128 pixels a cell.
const double PIXELS_PAR_CELLULE = 128.0;
const int MILIEU = 64;
// Window offsets from the middle, pixels: inside the shadow square (half side 28.8) but outside the
// sphere (radius 19.2) and outside any disc of the square's half side; and outside everything.
const int DANS_L_OMBRE = 24;
const int DEHORS = 33;
// A tick count at which the idle bob is at its highest: sin(393 / 250) is 0.99999.
const Uint32 HAUT_DU_REBOND = 393;

bool EstBlanc(const Pixel& p) { return p.r > 250 && p.g > 250 && p.b > 250; }
bool EstNoir(const Pixel& p) { return p.r == 0 && p.g == 0 && p.b == 0; }
// White at half alpha over black.
bool EstGrisOmbre(const Pixel& p) { return p.r > 110 && p.r < 145 && p.g == p.r && p.b == p.r; }

std::vector<unsigned char> LireImage() {
  std::vector<unsigned char> pixels(LARGEUR_TEST * HAUTEUR_TEST * 4);
  glFinish();
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, LARGEUR_TEST, HAUTEUR_TEST, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  return pixels;
}

// Mean window position of the lit pixels (pixel centres).
void CentreAllume(double* x, double* y) {
  const std::vector<unsigned char> pixels = LireImage();
  double sx = 0, sy = 0;
  int n = 0;
  for (int j = 0; j < HAUTEUR_TEST; ++j) {
    for (int i = 0; i < LARGEUR_TEST; ++i) {
      const unsigned char* p = &pixels[(j * LARGEUR_TEST + i) * 4];
      if (p[0] == 0 && p[1] == 0 && p[2] == 0) continue;
      sx += i + 0.5;
      sy += j + 0.5;
      ++n;
    }
  }
  ASSERT_GT(n, 0);
  *x = sx / n;
  *y = sy / n;
}

class DessinBallon : public ContexteGL {
 protected:
  void SetUp() override {
    ContexteGL::SetUp();
    SimulerTicks(0);
    m_ballon = std::make_unique<Ballon>();
    Placer(Vecteur3D(0, 0, -1));
  }
  void TearDown() override {
    m_ballon.reset();
    LibererTextures();
    TicksReels();
  }

  // The ball at rest on the centre of cell (0, 0, 0), at a tick count where the idle bob is 0.
  void Placer(const Vecteur3D& pesenteur) {
    const Vecteur3D origine(0, 0, 0);
    const Vecteur3D direction(pesenteur.z, pesenteur.x, pesenteur.y);
    m_ballon->SetPosition(&origine);
    m_ballon->SetPesenteur(&pesenteur);
    m_ballon->SetDirection(&direction);
    m_ballon->m_temps = 0;
  }

  // Looks down at the floor of the cell from 2 cells above its centre, the way the ball stands;
  // only what lies between proche and loin (cells from the eye) is drawn.
  static void VueDuDessus(const Vecteur3D& g, double proche = 0.1, double loin = 10.0) {
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(-0.5, 0.5, -0.5, 0.5, proche, loin);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    gluLookAt(-2.0 * g.x, -2.0 * g.y, -2.0 * g.z, 0, 0, 0, g.z, g.x, g.y);
  }

  // Looks along +Y at the cell centre: window x is world x, window y is world z, 128 pixels a cell
  // unless zoomed in on the given point.
  static void VueDeCote(double demiLargeur = 0.5, double centreX = 0.0, double centreZ = 0.0) {
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(-demiLargeur, demiLargeur, -demiLargeur, demiLargeur, 0.1, 10.0);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    gluLookAt(centreX, -2.0, centreZ, centreX, 0, centreZ, 0, 0, 1);
  }

  std::vector<unsigned char> Dessiner() {
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    m_ballon->Affiche();
    return LireImage();
  }

  std::unique_ptr<Ballon> m_ballon;
};

class OmbreParGravite : public DessinBallon, public ::testing::WithParamInterface<Vecteur3D> {};

TEST_P(OmbreParGravite, CarreSousLeBallonTourneVersLui) {
  const Vecteur3D& g = GetParam();
  Placer(g);
  // Back faces are culled in the game: the square must face the ball.
  glEnable(GL_CULL_FACE);
  VueDuDessus(g);
  m_ballon->Affiche();
  EXPECT_TRUE(EstBlanc(LirePixel(MILIEU, MILIEU)));
  EXPECT_TRUE(EstGrisOmbre(LirePixel(MILIEU + DANS_L_OMBRE, MILIEU + DANS_L_OMBRE)));
  EXPECT_TRUE(EstGrisOmbre(LirePixel(MILIEU - DANS_L_OMBRE, MILIEU - DANS_L_OMBRE)));
  EXPECT_TRUE(EstNoir(LirePixel(MILIEU + DEHORS, MILIEU)));
  EXPECT_TRUE(EstNoir(LirePixel(MILIEU, MILIEU - DEHORS)));
  EXPECT_FLOAT_EQ(m_ballon->m_tailleOmbre, 0.225f);
}

TEST_P(OmbreParGravite, CarreUnCentiemeAuDessusDuSol) {
  const Vecteur3D& g = GetParam();
  Placer(g);
  struct Tranche {
    double proche, loin;  // cells from the eye, which is 2 cells above the cell centre
    bool ombre;
  };
  for (const Tranche& t : {Tranche{2.485, 2.495, true}, Tranche{2.47, 2.48, false}, Tranche{2.50, 2.51, false}}) {
    glClear(GL_COLOR_BUFFER_BIT);
    VueDuDessus(g, t.proche, t.loin);
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    m_ballon->Affiche();
    EXPECT_EQ(EstGrisOmbre(LirePixel(MILIEU + DANS_L_OMBRE, MILIEU)), t.ombre) << t.proche << " to " << t.loin;
  }
}

INSTANTIATE_TEST_SUITE_P(SixGravites, OmbreParGravite,
                         ::testing::Values(Vecteur3D(0, 0, -1), Vecteur3D(0, 0, 1), Vecteur3D(-1, 0, 0),
                                           Vecteur3D(1, 0, 0), Vecteur3D(0, 1, 0), Vecteur3D(0, -1, 0)));

TEST_F(DessinBallon, PasDOmbreQuandElleEstCachee) {
  m_ballon->m_ombreVisible = false;
  m_ballon->m_tailleOmbre = 0.5f;
  VueDuDessus(Vecteur3D(0, 0, -1));
  m_ballon->Affiche();
  EXPECT_TRUE(EstBlanc(LirePixel(MILIEU, MILIEU)));
  EXPECT_TRUE(EstNoir(LirePixel(MILIEU + DANS_L_OMBRE, MILIEU + DANS_L_OMBRE)));
  // Only the sphere: a disc of radius 19.2 pixels.
  EXPECT_NEAR(PixelsAllumes(), M_PI * 19.2 * 19.2, 80);
  EXPECT_EQ(m_ballon->m_tailleOmbre, 0.5f);  // left alone when no shadow is drawn
}

TEST_F(DessinBallon, PasDOmbrePourUneGraviteHorsAxe) {
  const Vecteur3D presqueVertical(0.0f, 0.0f, -0.9999f);
  Placer(presqueVertical);
  VueDuDessus(presqueVertical);
  m_ballon->Affiche();
  EXPECT_TRUE(EstBlanc(LirePixel(MILIEU, MILIEU)));
  EXPECT_TRUE(EstNoir(LirePixel(MILIEU + DANS_L_OMBRE, MILIEU + DANS_L_OMBRE)));
  EXPECT_FALSE(glIsEnabled(GL_BLEND));
}

TEST_F(DessinBallon, LeSautRetrecitLOmbre) {
  m_ballon->m_hauteurSaut = 0.25f;
  VueDuDessus(Vecteur3D(0, 0, -1));
  m_ballon->Affiche();
  EXPECT_FLOAT_EQ(m_ballon->m_tailleOmbre, 0.175f);
  // Half side 22.4 pixels now.
  EXPECT_TRUE(EstGrisOmbre(LirePixel(MILIEU + 21, MILIEU)));
  EXPECT_TRUE(EstNoir(LirePixel(MILIEU + DANS_L_OMBRE, MILIEU)));
}

struct CasCentre {
  Vecteur3D pesenteur;
  float hauteurSaut;  // cells
  Vecteur3D decalage;
  Vecteur3D centre;  // where the sphere must be drawn, world cells
};

class CentreDessine : public DessinBallon, public ::testing::WithParamInterface<CasCentre> {};

TEST_P(CentreDessine, PoseSurLeSolLeveParLeSautDecaleSurLArc) {
  const CasCentre& cas = GetParam();
  Placer(cas.pesenteur);
  m_ballon->m_ombreVisible = false;
  m_ballon->m_hauteurSaut = cas.hauteurSaut;
  m_ballon->m_decalage->Comme(&cas.decalage);
  VueDeCote();
  m_ballon->Affiche();
  double x = 0, y = 0;
  CentreAllume(&x, &y);
  EXPECT_NEAR(x, MILIEU + cas.centre.x * PIXELS_PAR_CELLULE, 0.5);
  EXPECT_NEAR(y, MILIEU + cas.centre.z * PIXELS_PAR_CELLULE, 0.5);
}

INSTANTIATE_TEST_SUITE_P(Cas, CentreDessine,
                         ::testing::Values(CasCentre{{0, 0, -1}, 0.0f, {0, 0, 0}, {0, 0, -0.35f}},
                                           CasCentre{{0, 0, -1}, 0.25f, {0.1f, 0, 0}, {0.1f, 0, -0.1f}},
                                           CasCentre{{1, 0, 0}, 0.0f, {0, 0, 0.1f}, {0.35f, 0, 0.1f}},
                                           CasCentre{{-1, 0, 0}, 0.1f, {0, 0, 0}, {-0.25f, 0, 0}},
                                           CasCentre{{0, 0, 1}, 0.0f, {-0.15f, 0, -0.15f}, {-0.15f, 0, 0.2f}}));

TEST_F(DessinBallon, LeRebondDisparaitQuandLeBallonACreveOuTombe) {
  m_ballon->m_ombreVisible = false;
  // Zoomed on the bottom of the ball, 320 pixels a cell: the bob moves it by 2 pixels.
  VueDeCote(0.2, 0.0, -0.35);
  const std::vector<unsigned char> auRepos = Dessiner();
  m_ballon->m_temps = HAUT_DU_REBOND;
  EXPECT_NE(Dessiner(), auRepos);
  m_ballon->m_creve = true;
  EXPECT_EQ(Dessiner(), auRepos);
  m_ballon->m_creve = false;
  m_ballon->m_enChute = true;
  EXPECT_EQ(Dessiner(), auRepos);
}

TEST_F(DessinBallon, LeRebondElargitLOmbre) {
  VueDuDessus(Vecteur3D(0, 0, -1));
  m_ballon->m_temps = HAUT_DU_REBOND;
  m_ballon->Affiche();
  EXPECT_NEAR(m_ballon->m_tailleOmbre, 0.225 + std::sin(HAUT_DU_REBOND / 250.0) / 160.0, 1e-6);
  m_ballon->m_creve = true;
  m_ballon->Affiche();
  EXPECT_FLOAT_EQ(m_ballon->m_tailleOmbre, 0.225f);
}

TEST_F(DessinBallon, LOmbreEstTranslucideEtLaSphereOpaque) {
  glClearColor(0.4f, 0.4f, 0.4f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT);
  VueDuDessus(Vecteur3D(0, 0, -1));
  m_ballon->Affiche();
  // Half white over 0.4 grey for the shadow; the sphere drawn after it is not blended.
  EXPECT_NEAR(LirePixel(MILIEU + DANS_L_OMBRE, MILIEU).r, 0.7 * 255, 3);
  EXPECT_TRUE(EstBlanc(LirePixel(MILIEU, MILIEU)));
  EXPECT_FALSE(glIsEnabled(GL_BLEND));
  glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
}

TEST_F(DessinBallon, LeFonduMelangeAvecLAlphaDeDestination) {
  GLint bitsAlpha = 0;
  glGetIntegerv(GL_ALPHA_BITS, &bitsAlpha);
  // A destination alpha other than 1 where the window keeps one, to tell the factors apart.
  const float alphaFond = bitsAlpha > 0 ? 0.25f : 1.0f;
  m_ballon->m_ombreVisible = false;
  // As in the game: otherwise the back of the sphere would be blended in a second time.
  glEnable(GL_CULL_FACE);
  VueDuDessus(Vecteur3D(0, 0, -1));
  for (float fondu : {0.0f, 0.5f}) {
    m_ballon->m_fondu = fondu;
    glClearColor(0.4f, 0.4f, 0.4f, alphaFond);
    glClear(GL_COLOR_BUFFER_BIT);
    glColor4f(1.0f, 1.0f, 1.0f, 0.5f);
    m_ballon->Affiche();
    const double attendu = fondu > 0.0f ? 0.5 + 0.4 * alphaFond : 1.0;
    EXPECT_NEAR(LirePixel(MILIEU, MILIEU).r, attendu * 255, 3) << "fade " << fondu;
    EXPECT_FALSE(glIsEnabled(GL_BLEND));
  }
  GLint source = 0, destination = 0;
  glGetIntegerv(GL_BLEND_SRC, &source);
  glGetIntegerv(GL_BLEND_DST, &destination);
  EXPECT_EQ(source, GL_SRC_ALPHA);
  EXPECT_EQ(destination, GL_DST_ALPHA);
  glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
}

TEST_F(DessinBallon, ChaquePartieASaTexture) {
  DossierTemporaire dossier;
  ImageTest rouge{4, 4, std::vector<unsigned char>(4 * 4 * 4)};
  ImageTest bleu{4, 4, std::vector<unsigned char>(4 * 4 * 4)};
  for (int y = 0; y < 4; ++y) {
    for (int x = 0; x < 4; ++x) {
      rouge.Fixer(x, y, 255, 0, 0, 255);
      bleu.Fixer(x, y, 0, 0, 255, 255);
    }
  }
  ASSERT_TRUE(EcrirePng(dossier.Chemin("rouge.png"), rouge));
  ASSERT_TRUE(EcrirePng(dossier.Chemin("bleu.png"), bleu));
  m_ballon->m_texture = loadTexture(dossier.Chemin("rouge.png").c_str(), false);
  m_ballon->m_textureOmbre = loadTexture(dossier.Chemin("bleu.png").c_str(), true);
  ASSERT_NE(m_ballon->m_texture, 0u);
  ASSERT_NE(m_ballon->m_textureOmbre, 0u);
  glEnable(GL_TEXTURE_2D);
  glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
  VueDuDessus(Vecteur3D(0, 0, -1));
  m_ballon->Affiche();
  const Pixel sphere = LirePixel(MILIEU, MILIEU);
  EXPECT_GT(sphere.r, 250);
  EXPECT_EQ(sphere.b, 0);
  const Pixel ombre = LirePixel(MILIEU + DANS_L_OMBRE, MILIEU);
  EXPECT_EQ(ombre.r, 0);
  EXPECT_NEAR(ombre.b, 128, 10);
}

TEST_F(DessinBallon, LOrientationTourneLaTexture) {
  DossierTemporaire dossier;
  ASSERT_TRUE(EcrirePng(dossier.Chemin("rayee.png"), ImageRayee(16, 16, 255)));
  m_ballon->m_texture = loadTexture(dossier.Chemin("rayee.png").c_str(), false);
  ASSERT_NE(m_ballon->m_texture, 0u);
  m_ballon->m_ombreVisible = false;
  glEnable(GL_TEXTURE_2D);
  VueDeCote(0.2, 0.0, -0.35);
  m_ballon->m_orientation->Set(1.0f, 0.0f, 0.0f, 0.0f);
  const std::vector<unsigned char> droite = Dessiner();
  EXPECT_EQ(Dessiner(), droite);
  m_ballon->m_orientation->EulerToQuat(90.0f, 0.0f, 0.0f);
  EXPECT_NE(Dessiner(), droite);
}

TEST_F(DessinBallon, RendLesMatricesCommeIlLesATrouvees) {
  VueDuDessus(Vecteur3D(0, 0, -1));
  GLfloat vueAvant[16], projectionAvant[16];
  glGetFloatv(GL_MODELVIEW_MATRIX, vueAvant);
  glGetFloatv(GL_PROJECTION_MATRIX, projectionAvant);
  glMatrixMode(GL_PROJECTION);
  m_ballon->Affiche();
  GLint mode = 0;
  glGetIntegerv(GL_MATRIX_MODE, &mode);
  EXPECT_EQ(mode, GL_MODELVIEW);
  GLfloat vueApres[16], projectionApres[16];
  glGetFloatv(GL_MODELVIEW_MATRIX, vueApres);
  glGetFloatv(GL_PROJECTION_MATRIX, projectionApres);
  for (int i = 0; i < 16; ++i) {
    EXPECT_EQ(vueApres[i], vueAvant[i]);
    EXPECT_EQ(projectionApres[i], projectionAvant[i]);
  }
  // Drawn through the model-view matrix, where the view put it.
  EXPECT_TRUE(EstBlanc(LirePixel(MILIEU, MILIEU)));
}

}  // namespace
