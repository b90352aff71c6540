// Head-up display: key icons, the six-digit counter and the time bar, as quads and as pixels.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "capture_overlay.h"
#include "contexte_gl.h"
#include "entetes_gl.h"
#include "hud.h"
#include "images_test.h"
#include "overlay.h"
#include "sdlglutils.h"

namespace {

const char* const CLE = "data/textures/hud/cle.png";
const char* const CLE_VIDE = "data/textures/hud/cle_out.png";
const char* const CHIFFRES = "data/textures/texte/chiffres.png";
const char* const BARRE = "data/textures/hud/progress_bar.png";

// Tops of the HUD's parts in the overlay: they tell the captured quads apart.
const float HAUT_CLES = 80.0f;
const float HAUT_CHIFFRES = 48.0f;
const float HAUT_BARRE = 32.0f;
const float HAUT_FOND = 33.0f;

class HudTest : public ContexteGL {
 protected:
  static std::vector<QuadCapture> Capturer(const Hud& hud) {
    return QuadsDe(CapturerGL(CadreOverlay(), [&] { hud.Affiche(); }));
  }
  // Clears the frame to white, so that translucent parts show.
  static void FondBlanc() {
    glClearColor(1.0f, 1.0f, 1.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
  }
  DossierDeJeu m_jeu;
};

TEST_F(HudTest, ConstructionChargeSesQuatreImages) {
  for (const char* chemin : {CLE, CLE_VIDE, CHIFFRES, BARRE}) m_jeu.Image(chemin, ImageUnie(4, 4, 9, 9, 9, 255));
  const Hud hud;
  EXPECT_EQ(hud.m_score, 0);
  EXPECT_NE(hud.m_textureCle, 0u);
  EXPECT_EQ(hud.m_textureCle, loadTexture(CLE, true));
  EXPECT_EQ(hud.m_textureCleVide, loadTexture(CLE_VIDE, true));
  EXPECT_EQ(hud.m_textureChiffres, loadTexture(CHIFFRES, true));
  EXPECT_EQ(hud.m_textureBarre, loadTexture(BARRE, true));
  EXPECT_EQ(NombreTexturesChargees(), 4u);
}

TEST_F(HudTest, SansImagesToutEstTextureZero) {
  const Hud hud;
  EXPECT_EQ(hud.m_textureCle, 0u);
  EXPECT_EQ(hud.m_textureCleVide, 0u);
  EXPECT_EQ(hud.m_textureChiffres, 0u);
  EXPECT_EQ(hud.m_textureBarre, 0u);
}

TEST_F(HudTest, LesSettersGardentLesDernieresValeurs) {
  Hud hud;
  hud.SetCles(2, 5);
  hud.SetScore(60);
  hud.Maj(0.75f);
  EXPECT_EQ(hud.m_clesPrises, 2);
  EXPECT_EQ(hud.m_nombreCles, 5);
  EXPECT_EQ(hud.m_score, 60);
  EXPECT_NEAR(hud.m_tempsRestant, 0.75f, 1e-3);
}

// One icon per key of the level from x = 16, 32 apart; the first ones lit (opaque), the rest faded.
struct Cles {
  int prises;
  int total;
};

void PrintTo(const Cles& cas, std::ostream* os) { *os << cas.prises << " of " << cas.total; }

class IconesDeCles : public HudTest, public ::testing::WithParamInterface<Cles> {};

TEST_P(IconesDeCles, UneIconeParCle) {
  const Cles& cas = GetParam();
  Hud hud;
  hud.SetCles(cas.prises, cas.total);
  const std::vector<QuadCapture> icones = QuadsDeHaut(Capturer(hud), HAUT_CLES);
  ASSERT_EQ(icones.size(), static_cast<size_t>(cas.total));
  for (int rang = 0; rang < cas.total; ++rang) {
    const QuadCapture& icone = icones[rang];
    EXPECT_NEAR(icone.gauche, 16.0f + 32.0f * rang, 1e-3) << rang;
    EXPECT_NEAR(icone.droite, 48.0f + 32.0f * rang, 1e-3) << rang;
    EXPECT_NEAR(icone.bas, 16.0f, 1e-3) << rang;
    EXPECT_NEAR(icone.Alpha(), rang < cas.prises ? 1.0f : 0.5f, 1e-3) << rang;
    // The whole picture, upright.
    const SommetCapture& hautGauche = icone.Coin(icone.gauche, icone.haut);
    EXPECT_NEAR(hautGauche.texture[0], 0.0f, 1e-3);
    EXPECT_NEAR(hautGauche.texture[1], 1.0f, 1e-3);
    const SommetCapture& basDroit = icone.Coin(icone.droite, icone.bas);
    EXPECT_NEAR(basDroit.texture[0], 1.0f, 1e-3);
    EXPECT_NEAR(basDroit.texture[1], 0.0f, 1e-3);
  }
}

INSTANTIATE_TEST_SUITE_P(Cas, IconesDeCles,
                         ::testing::Values(Cles{2, 5}, Cles{0, 0}, Cles{3, 3}, Cles{0, 2}, Cles{1, 1}));

// The counter's six digits, read back from the columns of the digit strip each quad shows.
struct Compteur {
  int score;
  const char* affiche;
};

void PrintTo(const Compteur& cas, std::ostream* os) { *os << cas.score; }

class CompteurHud : public HudTest, public ::testing::WithParamInterface<Compteur> {};

TEST_P(CompteurHud, SixChiffres) {
  const Compteur& cas = GetParam();
  Hud hud;
  hud.SetScore(cas.score);
  const std::vector<QuadCapture> chiffres = QuadsDeHaut(Capturer(hud), HAUT_CHIFFRES);
  ASSERT_EQ(chiffres.size(), 6u);
  std::string lu;
  for (int position = 0; position < 6; ++position) {
    const QuadCapture& chiffre = chiffres[position];
    EXPECT_NEAR(chiffre.gauche, 265.0f + 23.0f * position, 1e-3);
    EXPECT_NEAR(chiffre.Largeur(), 22.0f, 1e-3);
    EXPECT_NEAR(chiffre.bas, 16.0f, 1e-3);
    EXPECT_NEAR(chiffre.sMax - chiffre.sMin, 0.1f, 1e-6);
    EXPECT_NEAR(chiffre.tMin, 0.0f, 1e-3);
    EXPECT_NEAR(chiffre.tMax, 1.0f, 1e-3);
    EXPECT_NEAR(chiffre.Alpha(), 0.7f, 1e-3);
    // The left edge shows the digit's own column.
    EXPECT_NEAR(chiffre.Coin(chiffre.gauche, chiffre.haut).texture[0], chiffre.sMin, 1e-6);
    const int colonne = static_cast<int>(std::lround(chiffre.sMin * 10.0f));
    ASSERT_GE(colonne, 0);
    ASSERT_LE(colonne, 9);
    lu += static_cast<char>('0' + colonne);
  }
  EXPECT_EQ(lu, cas.affiche);
}

INSTANTIATE_TEST_SUITE_P(Cas, CompteurHud,
                         ::testing::Values(Compteur{60, "000060"}, Compteur{0, "000000"}, Compteur{1234567, "234567"},
                                           Compteur{999999, "999999"}, Compteur{1000000, "000000"},
                                           Compteur{9876543, "876543"}, Compteur{-5, "000000"},
                                           Compteur{-1234567, "000000"}));

TEST_F(HudTest, AfficheChiffreDirectement) {
  const Hud hud;
  DebutOverlay();
  const std::vector<QuadCapture> quads = QuadsDe(CapturerGL(CadreOverlay(), [&] { hud.AfficheChiffre(4, 7); }));
  FinOverlay();
  ASSERT_EQ(quads.size(), 1u);
  EXPECT_NEAR(quads[0].gauche, 357.0f, 1e-3);
  EXPECT_NEAR(quads[0].droite, 379.0f, 1e-3);
  EXPECT_NEAR(quads[0].sMin, 0.7f, 1e-6);
  EXPECT_NEAR(quads[0].sMax, 0.8f, 1e-6);
}

// The bar ends at x = 624 and is 128 x f long, showing the right-hand part of its picture.
struct Barre {
  float f;
  float gauche;
  float s0;
};

void PrintTo(const Barre& cas, std::ostream* os) { *os << "f " << cas.f; }

class BarreDeTemps : public HudTest, public ::testing::WithParamInterface<Barre> {};

TEST_P(BarreDeTemps, LongueurEtPartieDeLImage) {
  const Barre& cas = GetParam();
  Hud hud;
  hud.Maj(cas.f);
  const std::vector<QuadCapture> quads = Capturer(hud);
  const std::vector<QuadCapture> fond = QuadsDeHaut(quads, HAUT_FOND);
  ASSERT_EQ(fond.size(), 1u);
  EXPECT_NEAR(fond[0].gauche, 495.0f, 1e-3);
  EXPECT_NEAR(fond[0].droite, 625.0f, 1e-3);
  EXPECT_NEAR(fond[0].bas, 15.0f, 1e-3);
  EXPECT_NEAR(fond[0].Alpha(), 0.5f, 1e-3);
  EXPECT_NEAR(fond[0].sommets.front().couleur[0], 0.0f, 1e-3);
  const std::vector<QuadCapture> barre = QuadsDeHaut(quads, HAUT_BARRE);
  ASSERT_EQ(barre.size(), 1u);
  EXPECT_NEAR(barre[0].gauche, cas.gauche, 1e-3);
  EXPECT_NEAR(barre[0].droite, 624.0f, 1e-3);
  EXPECT_NEAR(barre[0].bas, 16.0f, 1e-3);
  EXPECT_NEAR(barre[0].Alpha(), 1.0f, 1e-3);
  EXPECT_NEAR(barre[0].Coin(barre[0].gauche, 32.0f).texture[0], cas.s0, 1e-6);
  EXPECT_NEAR(barre[0].Coin(624.0f, 32.0f).texture[0], 1.0f, 1e-3);
}

INSTANTIATE_TEST_SUITE_P(Cas, BarreDeTemps,
                         ::testing::Values(Barre{0.5f, 560.0f, 0.5f}, Barre{1.0f, 496.0f, 0.0f},
                                           Barre{0.25f, 592.0f, 0.75f}));

// Pixels of the bar over a white frame. The bar picture is red on its left half, green on its right.
// Window pixel x covers overlay x 5x ... 5x + 5; row 6 is overlay y 24 ... 28, inside the bar.
struct PixelBarre {
  float f;
  int x;
  Pixel attendu;
};

const Pixel ROUGE{255, 0, 0, 255};
const Pixel VERT{0, 255, 0, 255};
const Pixel GRIS{128, 128, 128, 255};  // the half-black backing over white
const Pixel BLANC{255, 255, 255, 255};

void PrintTo(const PixelBarre& cas, std::ostream* os) { *os << "f " << cas.f << " pixel x " << cas.x; }

class PixelsBarre : public HudTest, public ::testing::WithParamInterface<PixelBarre> {};

TEST_P(PixelsBarre, CouleurLue) {
  const PixelBarre& cas = GetParam();
  ImageTest image = ImageUnie(64, 4, 0, 255, 0, 255);
  for (int y = 0; y < 4; ++y) {
    for (int x = 0; x < 32; ++x) image.Fixer(x, y, 255, 0, 0, 255);
  }
  m_jeu.Image(BARRE, image);
  Hud hud;
  hud.Maj(cas.f);
  FondBlanc();
  hud.Affiche();
  const Pixel lu = LirePixel(cas.x, 6);
  EXPECT_NEAR(lu.r, cas.attendu.r, 3) << "x " << cas.x;
  EXPECT_NEAR(lu.g, cas.attendu.g, 3) << "x " << cas.x;
  EXPECT_NEAR(lu.b, cas.attendu.b, 3) << "x " << cas.x;
}

INSTANTIATE_TEST_SUITE_P(Cas, PixelsBarre,
                         ::testing::Values(PixelBarre{0.5f, 120, VERT},   // overlay 600: right half of the picture
                                           PixelBarre{0.5f, 113, VERT},   // just right of x = 560
                                           PixelBarre{0.5f, 110, GRIS},   // left of 560: backing only
                                           PixelBarre{1.0f, 102, ROUGE},  // full bar shows the left half too
                                           PixelBarre{1.0f, 120, VERT},
                                           PixelBarre{-0.2f, 120, GRIS},  // empty bar over the backing
                                           PixelBarre{-0.2f, 126, BLANC}, PixelBarre{0.0f, 124, GRIS},
                                           PixelBarre{0.5f, 98, BLANC}));  // left of the backing

// A lit icon is opaque where its picture is and leaves out the picture's transparent part; a faded
// one is half transparent. Lit picture: red, its top half transparent; faded picture: plain blue.
TEST_F(HudTest, IconeAllumeeContreIconeEteinte) {
  ImageTest cle = ImageUnie(8, 16, 255, 0, 0, 255);
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 8; ++x) cle.Fixer(x, y, 255, 0, 0, 0);
  }
  m_jeu.Image(CLE, cle);
  m_jeu.Image(CLE_VIDE, ImageUnie(8, 16, 0, 0, 255, 255));
  Hud hud;
  hud.SetCles(1, 2);
  glEnable(GL_TEXTURE_2D);
  hud.Affiche();
  // Icon 0 covers overlay x 16 ... 48 (window pixels 4 ... 9), icon 1 x 48 ... 80 (10 ... 15);
  // both y 16 ... 80 (window rows 5 ... 20).
  const Pixel allumeeBas = LirePixel(6, 8);
  EXPECT_EQ(allumeeBas.r, 255);
  EXPECT_EQ(allumeeBas.b, 0);
  const Pixel allumeeHaut = LirePixel(6, 18);
  EXPECT_EQ(allumeeHaut.r, 0) << "the transparent part of a lit icon is not drawn";
  const Pixel eteinte = LirePixel(12, 12);
  EXPECT_EQ(eteinte.r, 0);
  EXPECT_NEAR(eteinte.b, 128, 3);
  EXPECT_FALSE(glIsEnabled(GL_ALPHA_TEST));
  EXPECT_FALSE(glIsEnabled(GL_BLEND));
}

}  // namespace
