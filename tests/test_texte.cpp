// Bitmap text: the glyph table, where strings and glyphs are placed, wrapping, accents and drawing.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "capture_overlay.h"
#include "contexte_gl.h"
#include "entetes_gl.h"
#include "images_test.h"
#include "moteurdejeu.h"
#include "overlay.h"
#include "sdlglutils.h"
#include "texte.h"

namespace {

// Checks bitmap text by capturing the quads it draws in the 640 x 480 overlay and comparing their
// edges, texture coordinates and colours with numbers worked out by hand. Control goes from
// Ecrire, which places the pen, to EcrireCaractere, which draws at the pen and moves it, to the
// glyph's own Affiche. The pen, m_x and m_y, is the state they share, so many tests set it first
// or read it last. One last test reads real pixels to show that the right part of the font picture
// reaches the screen.
const char* const POLICE = "data/textures/texte/gothic.png";

class TexteTest : public ContexteGL {
 protected:
  // Quads drawn while writing texte with the given writer.
  static std::vector<QuadCapture> Capturer(Texte& texte, const std::string& chaine, bool centre, int ligne,
                                           float echelle, int alpha = 255) {
    // The text is written within the overlay's frame, so the quads come back in overlay units,
    // with y growing upward.
    return QuadsDe(CapturerGL(CadreOverlay(), [&] { texte.Ecrire(chaine, centre, ligne, echelle, alpha); }));
  }
  DossierDeJeu m_jeu;
};

// Place of a glyph in the font picture, in pixels from its top left corner. The height is left out
// because it is 35 for all of them.
struct GlypheAttendu {
  char caractere;
  unsigned int x, y, largeur;
};

// 26 capitals, 26 small letters and 4 signs, in rows that start every 45 pixels. The apostrophe
// and the backquote are the accents.
const GlypheAttendu GLYPHES[] = {
    {'A', 0, 0, 26},     {'B', 28, 0, 17},    {'C', 47, 0, 26},     {'D', 76, 0, 21},    {'E', 101, 0, 14},
    {'F', 119, 0, 13},   {'G', 134, 0, 28},   {'H', 165, 0, 19},    {'I', 189, 0, 5},    {'J', 197, 0, 14},
    {'K', 216, 0, 19},   {'L', 238, 0, 13},   {'M', 2, 45, 27},     {'N', 34, 45, 21},   {'O', 58, 45, 27},
    {'P', 89, 45, 17},   {'Q', 107, 45, 28},  {'R', 138, 45, 18},   {'S', 157, 45, 17},  {'T', 175, 45, 14},
    {'U', 189, 45, 20},  {'V', 212, 45, 23},  {'W', 0, 90, 31},     {'X', 31, 90, 24},   {'Y', 56, 90, 20},
    {'Z', 77, 90, 17},   {'a', 95, 90, 22},   {'b', 119, 90, 21},   {'c', 141, 90, 20},  {'d', 164, 90, 21},
    {'e', 187, 90, 21},  {'f', 208, 90, 10},  {'g', 219, 90, 22},   {'h', 2, 135, 17},   {'i', 22, 135, 6},
    {'j', 30, 135, 7},   {'k', 40, 135, 17},  {'l', 61, 135, 5},    {'m', 69, 135, 30},  {'n', 102, 135, 18},
    {'o', 122, 135, 21}, {'p', 146, 135, 20}, {'q', 168, 135, 20},  {'r', 192, 135, 9},  {'s', 202, 135, 14},
    {'t', 217, 135, 10}, {'u', 229, 135, 18}, {'v', 0, 180, 19},    {'w', 20, 180, 27},  {'x', 47, 180, 20},
    {'y', 67, 180, 20},  {'z', 88, 180, 15},  {'\'', 104, 180, 21}, {'`', 127, 180, 21}, {'?', 150, 180, 16},
    {'!', 167, 180, 5},
};

TEST_F(TexteTest, ConstructionPoseLaPlumeEtLesEcarts) {
  Texte texte;
  EXPECT_FLOAT_EQ(texte.m_x, 320.0f);
  EXPECT_FLOAT_EQ(texte.m_y, 240.0f);
  EXPECT_EQ(texte.m_espacement, 2u);
  EXPECT_EQ(texte.m_interligne, 12u);
}

TEST_F(TexteTest, TableDesCinquanteSixGlyphes) {
  Texte texte;
  for (const GlypheAttendu& attendu : GLYPHES) {
    const Caractere* glyphe = texte.Glyphe(attendu.caractere);
    ASSERT_NE(glyphe, nullptr) << attendu.caractere;
    // The table is indexed by character code, so Glyphe must return the very entry found there.
    EXPECT_EQ(glyphe, texte.m_caracteres[static_cast<int>(attendu.caractere)]);
    EXPECT_EQ(glyphe->m_caractere, attendu.caractere);
    EXPECT_EQ(glyphe->m_xTexture, attendu.x) << attendu.caractere;
    EXPECT_EQ(glyphe->m_yTexture, attendu.y) << attendu.caractere;
    EXPECT_EQ(glyphe->m_largeur, attendu.largeur) << attendu.caractere;
    EXPECT_EQ(glyphe->m_hauteur, 35u) << attendu.caractere;
  }
  // Counts the filled entries, so that a glyph missing from the list above would show up too.
  int presents = 0;
  for (const Caractere* glyphe : texte.m_caracteres) presents += glyphe != nullptr;
  EXPECT_EQ(presents, 56);
  // A space has no glyph although it moves the pen. Codes outside 0 to 127 must give null rather
  // than index past the table; the negative ones are what a signed char holds for a high byte.
  for (int code : {int{' '}, int{'0'}, int{'9'}, int{'+'}, int{'.'}, -1, -128, 128, 255, 1000})
    EXPECT_EQ(texte.Glyphe(code), nullptr) << code;
}

TEST_F(TexteTest, LaPoliceEstChargeeSansMipmapsSeules) {
  // The picture has to exist before the Texte is built, as its constructor loads the font.
  m_jeu.Image(POLICE, ImageUnie(256, 256, 255, 255, 255, 255));
  Texte texte;
  ASSERT_NE(texte.m_texture, 0u);
  // Loading the same path again returns the same texture, but only for the same second argument:
  // the two kinds are kept apart.
  EXPECT_EQ(texte.m_texture, loadTexture(POLICE, false));
  EXPECT_NE(texte.m_texture, loadTexture(POLICE, true));
}

// Where Ecrire starts the pen (centring width and line placement) and where the string leaves it.
struct Placement {
  const char* texte;
  bool centre;
  int ligne;
  float echelle;
  float x;  // left of the first glyph drawn
  float y;  // line top
  // Includes the gap after the last glyph: abc from 320 leaves the pen at 320 + 24 + 23 + 22 =
  // 389.
  float plumeFinale;
};

const Placement PLACEMENTS[] = {
    // J measured as j: 1.2 x ((2+7) + (2+21) + (2+18) + (2+21) + (2+9)) = 103.2; drawn 14 wide.
    {"Jouer", true, 2, 1.2f, 268.4f, 374.0f, 380.0f},
    {"abc", false, 0, 1.0f, 320.0f, 470.0f, 389.0f},
    {"abc", false, 3, 2.0f, 320.0f, 230.0f, 458.0f},
    // The apostrophe and the exclamation mark count nothing in the width, the space 13.
    {"F'elicitations !", true, 0, 1.0f, 216.0f, 470.0f, 434.0f},
    // Digits and signs count nothing, spaces 13 each.
    {"1 + 2", true, 1, 1.0f, 307.0f, 430.0f, 333.0f},
    {"Aa", true, 0, 2.0f, 272.0f, 470.0f, 376.0f},
    {"", true, 0, 1.0f, 320.0f, 470.0f, 320.0f},
    // A byte above 127 counts nothing.
    {"a\xE9", true, 0, 1.0f, 308.0f, 470.0f, 332.0f},
};

// GoogleTest finds this by argument type and uses it to name the case in a failure; without it the
// struct would print as raw bytes.
void PrintTo(const Placement& cas, std::ostream* os) {
  *os << ::testing::PrintToString(std::string(cas.texte)) << " ligne " << cas.ligne << " echelle " << cas.echelle;
}

// Takes the parameter interface alone, since TestWithParam would bring in a second testing::Test
// base beside the fixture's.
class PlacementTexte : public TexteTest, public ::testing::WithParamInterface<Placement> {};

TEST_P(PlacementTexte, LaPlumePartDuBonEndroit) {
  const Placement& cas = GetParam();
  Texte texte;
  const std::vector<QuadCapture> quads = Capturer(texte, cas.texte, cas.centre, cas.ligne, cas.echelle);
  // The empty string and the one of digits and signs draw no quad, so for them only the pen can be
  // checked.
  if (!quads.empty()) {
    EXPECT_NEAR(quads.front().gauche, cas.x, 1e-3);
    EXPECT_NEAR(quads.front().haut, cas.y, 1e-3);
  }
  EXPECT_NEAR(texte.m_x, cas.plumeFinale, 1e-3);
  EXPECT_NEAR(texte.m_y, cas.y, 1e-3);
}

INSTANTIATE_TEST_SUITE_P(Cas, PlacementTexte, ::testing::ValuesIn(PLACEMENTS));

// Each letter starts at the previous left edge plus width and gap: 320 + 22 + 2 = 344, then 344 +
// 21 + 2 = 367. The bottom is 35 under the top, and the line's top does not move.
TEST_F(TexteTest, LesLettresSeSuiventAvecLeurEcart) {
  Texte texte;
  const std::vector<QuadCapture> quads = Capturer(texte, "abc", false, 0, 1.0f);
  ASSERT_EQ(quads.size(), 3u);
  const float gauches[] = {320.0f, 344.0f, 367.0f};
  const float largeurs[] = {22.0f, 21.0f, 20.0f};
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_NEAR(quads[i].gauche, gauches[i], 1e-3) << i;
    EXPECT_NEAR(quads[i].Largeur(), largeurs[i], 1e-3) << i;
    EXPECT_NEAR(quads[i].haut, 470.0f, 1e-3) << i;
    EXPECT_NEAR(quads[i].bas, 435.0f, 1e-3) << i;
  }
  EXPECT_NEAR(texte.m_x, 389.0f, 1e-3);
  EXPECT_NEAR(texte.m_y, 470.0f, 1e-3);
}

TEST_F(TexteTest, EcrireCaractereAvanceLaPlumeSelonLEchelle) {
  Texte texte;
  texte.m_x = 100.0f;
  texte.m_y = 300.0f;
  // The x and y arguments are not where the glyph goes: only the pen is.
  const std::vector<QuadCapture> quads =
      QuadsDe(CapturerGL(CadreOverlay(), [&] { texte.EcrireCaractere('m', 5.0f, 5.0f, 1.5f, 255); }));
  ASSERT_EQ(quads.size(), 1u);
  EXPECT_NEAR(quads[0].gauche, 100.0f, 1e-3);
  EXPECT_NEAR(quads[0].haut, 300.0f, 1e-3);
  EXPECT_NEAR(quads[0].Largeur(), 45.0f, 1e-3);
  EXPECT_NEAR(quads[0].haut - quads[0].bas, 52.5f, 1e-3);
  // Scale applies to the gap as well as to the glyph: 1.5 x (30 + 2) = 48.
  EXPECT_NEAR(texte.m_x, 100.0f + 1.5f * 32.0f, 1e-3);
  EXPECT_NEAR(texte.m_y, 300.0f, 1e-3);
}

// A glyph whose right edge would pass x = 640 goes to the left edge, 47 x echelle lower.
struct Retour {
  float xPlume;
  char caractere;
  float echelle;
  float xDessine;
  float yDessine;  // the pen's line top was 400
};

// Only the glyph counts against the edge, not the gap after it: 618 + 22 = 640 stays, 618.5 + 22
// wraps. The drop follows the scale, 400 - 2 x 47 = 306, and so does the width, 596 + 2 x 22 =
// 640.
const Retour RETOURS[] = {
    {630.0f, 'a', 1.0f, 0.0f, 353.0f},   {618.5f, 'a', 1.0f, 0.0f, 353.0f},
    {618.0f, 'a', 1.0f, 618.0f, 400.0f},  // right edge exactly at 640: still fits
    {600.0f, 'a', 2.0f, 0.0f, 306.0f},   {596.0f, 'a', 2.0f, 596.0f, 400.0f},
    {636.0f, '!', 1.0f, 0.0f, 353.0f},   {635.0f, '!', 1.0f, 635.0f, 400.0f},
};

void PrintTo(const Retour& cas, std::ostream* os) {
  *os << cas.caractere << " from x " << cas.xPlume << " echelle " << cas.echelle;
}

class RetourALaLigne : public TexteTest, public ::testing::WithParamInterface<Retour> {};

TEST_P(RetourALaLigne, AuBordDroit) {
  const Retour& cas = GetParam();
  Texte texte;
  texte.m_x = cas.xPlume;
  texte.m_y = 400.0f;
  const std::vector<QuadCapture> quads =
      QuadsDe(CapturerGL(CadreOverlay(), [&] { texte.EcrireCaractere(cas.caractere, 0.0f, 0.0f, cas.echelle, 255); }));
  ASSERT_EQ(quads.size(), 1u);
  EXPECT_NEAR(quads[0].gauche, cas.xDessine, 1e-3);
  EXPECT_NEAR(quads[0].haut, cas.yDessine, 1e-3);
  EXPECT_NEAR(texte.m_y, cas.yDessine, 1e-3);
  // The pen goes on from where the glyph was really drawn, so after a wrap the next letter follows
  // it on the new line.
  EXPECT_NEAR(texte.m_x, cas.xDessine + quads[0].Largeur() + 2.0f * cas.echelle, 1e-3);
}

INSTANTIATE_TEST_SUITE_P(Cas, RetourALaLigne, ::testing::ValuesIn(RETOURS));

TEST_F(TexteTest, UneLongueLigneRepartAGauche) {
  Texte texte;
  // Each m advances 32 from x = 320: the tenth fits (608 + 30 = 638), the eleventh wraps.
  const std::vector<QuadCapture> quads = Capturer(texte, "mmmmmmmmmmmm", false, 0, 1.0f);
  ASSERT_EQ(quads.size(), 12u);
  EXPECT_NEAR(quads[9].gauche, 608.0f, 1e-3);
  EXPECT_NEAR(quads[9].haut, 470.0f, 1e-3);
  EXPECT_NEAR(quads[10].gauche, 0.0f, 1e-3);
  // A wrap drops 35 + 12 = 47 from 470, more than the 40 between two values of ligne.
  EXPECT_NEAR(quads[10].haut, 423.0f, 1e-3);
  EXPECT_NEAR(quads[11].gauche, 32.0f, 1e-3);
  EXPECT_NEAR(quads[11].haut, 423.0f, 1e-3);
}

// Accents are drawn where the pen is and the next letter lands on top of them.
struct Accent {
  const char* texte;
  // Left edge of each quad in drawing order, so the strings below must have exactly three glyphs.
  float gauches[3];
  float plumeFinale;
};

// F takes 13 + 2, so the accent is at 335 and the e on the same spot; only the e then moves the
// pen, by 23, to 358. Two accents in a row both stay at 320.
const Accent ACCENTS[] = {
    {"F'e", {320.0f, 335.0f, 335.0f}, 358.0f},
    {"a`e", {320.0f, 344.0f, 344.0f}, 367.0f},
    {"''a", {320.0f, 320.0f, 320.0f}, 344.0f},
};

void PrintTo(const Accent& cas, std::ostream* os) { *os << ::testing::PrintToString(std::string(cas.texte)); }

class AccentTexte : public TexteTest, public ::testing::WithParamInterface<Accent> {};

TEST_P(AccentTexte, NeDeplacePasLaPlume) {
  const Accent& cas = GetParam();
  Texte texte;
  const std::vector<QuadCapture> quads = Capturer(texte, cas.texte, false, 0, 1.0f);
  ASSERT_EQ(quads.size(), 3u);
  for (size_t i = 0; i < 3; ++i) EXPECT_NEAR(quads[i].gauche, cas.gauches[i], 1e-3) << i;
  EXPECT_NEAR(texte.m_x, cas.plumeFinale, 1e-3);
}

INSTANTIATE_TEST_SUITE_P(Cas, AccentTexte, ::testing::ValuesIn(ACCENTS));

bool EstUneVoyelle(char c) { return std::string("aeiouyAEIOUY").find(c) != std::string::npos; }

// Every centre message of the engine: each accent is drawn where the vowel after it is drawn.
TEST_F(TexteTest, LesAccentsDesMessagesTombentSurLaVoyelleQuiSuit) {
  struct Etat {
    bool enSurvol, gagne;
    int causeFin;
  };
  // One entry for the fly-over, one for the win and one for each way of losing.
  const Etat etats[] = {{true, false, FIN_AUCUNE},
                        {false, true, FIN_AUCUNE},
                        {false, false, FIN_TEMPS},
                        {false, false, FIN_CHUTE},
                        {false, false, FIN_CREVE}};
  Texte texte;
  for (const Etat& etat : etats) {
    const std::string message = MessageCentral(etat.enSurvol, etat.gagne, etat.causeFin);
    const std::vector<QuadCapture> quads = Capturer(texte, message, true, 0, 1.0f);
    size_t quad = 0;  // the quad of message[i]: one per character that has a glyph
    // Stops one short of the end because the body looks at the next character; written as i + 1,
    // the test also holds for an empty message.
    for (size_t i = 0; i + 1 < message.size(); ++i) {
      // Spaces and other characters without a glyph have no quad, so they must not advance the
      // quad index, or it would drift from the text.
      if (texte.Glyphe(message[i]) == nullptr) continue;
      if (message[i] == '\'' || message[i] == '`') {
        EXPECT_TRUE(EstUneVoyelle(message[i + 1])) << message << " @" << i;
        // Guards the read of the next quad just below; an accent with nothing drawn after it ends
        // the test here.
        ASSERT_LT(quad + 1, quads.size()) << message;
        EXPECT_NEAR(quads[quad].gauche, quads[quad + 1].gauche, 1e-3) << message << " @" << i;
      }
      ++quad;
    }
  }
  // The accent is written before its letter, the reverse of its place in French spelling, because
  // the next letter is drawn over it.
  EXPECT_STREQ(MessageCentral(false, false, FIN_TEMPS), "Temps 'ecoul'e !");
}

// Characters without a glyph draw nothing; only spaces move the pen.
struct SansGlyphe {
  const char* texte;
  float echelle;
  float avance;  // of the pen from x = 320
};

// A space moves the pen by 13 x echelle: two at scale 2 give 52, three at 1.5 give 58.5. The
// digits and signs between them add nothing, not even a gap.
const SansGlyphe SANS_GLYPHES[] = {
    {"1 + 2", 1.0f, 26.0f},
    {"1 + 2", 2.0f, 52.0f},
    {"0123456789.,;:-+", 1.0f, 0.0f},
    {"\xE9", 1.0f, 0.0f},              // Latin-1 e acute
    {"\xC3\xA9\xFF\x80", 1.0f, 0.0f},  // UTF-8 e acute and other high bytes
    {"   ", 1.5f, 58.5f},
};

void PrintTo(const SansGlyphe& cas, std::ostream* os) {
  *os << ::testing::PrintToString(std::string(cas.texte)) << " echelle " << cas.echelle;
}

class SansGlypheTexte : public TexteTest, public ::testing::WithParamInterface<SansGlyphe> {};

TEST_P(SansGlypheTexte, NeDessineRien) {
  const SansGlyphe& cas = GetParam();
  Texte texte;
  EXPECT_TRUE(Capturer(texte, cas.texte, false, 0, cas.echelle).empty());
  EXPECT_NEAR(texte.m_x, 320.0f + cas.avance, 1e-3);
  EXPECT_NEAR(texte.m_y, 470.0f, 1e-3);
}

INSTANTIATE_TEST_SUITE_P(Cas, SansGlypheTexte, ::testing::ValuesIn(SANS_GLYPHES));

TEST_F(TexteTest, UnOctetHautEntreDeuxLettresNeDeplaceRien) {
  Texte texte;
  // The literal is split because a hex escape takes every hex digit that follows: written in one
  // piece, the b would become part of the escape.
  const std::vector<QuadCapture> quads = Capturer(texte,
                                                  "a\xE9"
                                                  "b",
                                                  false, 0, 1.0f);
  ASSERT_EQ(quads.size(), 2u);
  // The b comes right after the a, at 320 + 22 + 2, with no trace of the byte between them.
  EXPECT_NEAR(quads[1].gauche, 344.0f, 1e-3);
}

TEST_F(TexteTest, CodesHorsTableNeDessinentRien) {
  Texte texte;
  texte.m_x = 100.0f;
  // The same high byte can arrive as -23 or as 233 depending on how the caller converts its char,
  // so both sides of the table's range are tried.
  for (int code : {-1, -23, -128, 128, 200, 255, 4096}) {
    EXPECT_TRUE(
        QuadsDe(CapturerGL(CadreOverlay(), [&] { texte.EcrireCaractere(code, 0.0f, 0.0f, 1.0f, 255); })).empty())
        << code;
    EXPECT_FLOAT_EQ(texte.m_x, 100.0f) << code;
  }
}

// Texture coordinates of a glyph: the picture is flipped on loading, so its row y lies at t = 1 - y / 256.
TEST_F(TexteTest, CoordonneesDeTextureDesGlyphes) {
  Texte texte;
  DebutOverlay();
  for (char c : {'A', 'W', 'm', '!', '\'', 'z'}) {
    const Caractere& glyphe = *texte.Glyphe(c);
    // Held as floats so that the divisions by 256 below keep their fraction; with the unsigned
    // fields they would give 0.
    const float X = glyphe.m_xTexture, Y = glyphe.m_yTexture, W = glyphe.m_largeur, H = glyphe.m_hauteur;
    const std::vector<QuadCapture> quads =
        QuadsDe(CapturerGL(CadreOverlay(), [&] { glyphe.Affiche(100.0f, 200.0f, 2.0f, 255); }));
    ASSERT_EQ(quads.size(), 1u) << c;
    const QuadCapture& quad = quads[0];
    // Ties a screen corner to its place in the picture. For W, at x 0, y 90 and 31 wide, the top
    // right corner has s = 31 / 256 = 0.121 and t = 1 - 90 / 256 = 0.648, the bottom right t = 1 -
    // 125 / 256 = 0.512.
    struct Coin {
      float x, y, s, t;
    } coins[] = {
        {100.0f, 200.0f - 2 * H, X / 256, 1 - (Y + H) / 256},
        {100.0f + 2 * W, 200.0f - 2 * H, (X + W) / 256, 1 - (Y + H) / 256},
        {100.0f + 2 * W, 200.0f, (X + W) / 256, 1 - Y / 256},
        {100.0f, 200.0f, X / 256, 1 - Y / 256},
    };
    for (const Coin& attendu : coins) {
      const SommetCapture& sommet = quad.Coin(attendu.x, attendu.y);
      // The position is checked as well, so that a vertex picked for the wrong corner cannot pass
      // on its texture coordinates.
      EXPECT_NEAR(sommet.position.x, attendu.x, 1e-3) << c;
      EXPECT_NEAR(sommet.position.y, attendu.y, 1e-3) << c;
      EXPECT_NEAR(sommet.texture[0], attendu.s, 1e-6) << c;
      EXPECT_NEAR(sommet.texture[1], attendu.t, 1e-6) << c;
    }
  }
  FinOverlay();
}

TEST_F(TexteTest, AlphaEnCouleurDesSommets) {
  Texte texte;
  // Zero opacity still has to give its two quads: transparent text is drawn, not skipped.
  for (int alpha : {255, 96, 0}) {
    const std::vector<QuadCapture> quads = Capturer(texte, "Ok", true, 0, 1.0f, alpha);
    ASSERT_EQ(quads.size(), 2u);
    for (const QuadCapture& quad : quads) {
      EXPECT_NEAR(quad.Alpha(), alpha / 255.0f, 1e-3);
      // The colour stays white whatever the opacity, so only alpha fades the text and the font
      // keeps its own colours.
      EXPECT_FLOAT_EQ(quad.sommets.front().couleur[0], 1.0f);
    }
  }
}

// The font picture is green except the W glyph, which is red: the W drawn large shows red at the
// given opacity, so the right part of the picture, the right way up, is on the quad.
class DessinTexte : public TexteTest, public ::testing::WithParamInterface<int> {};

TEST_P(DessinTexte, LeGlypheMontreSaPartieDeLaPolice) {
  const int alpha = GetParam();
  ImageTest police = ImageUnie(256, 256, 0, 255, 0, 255);
  // Exactly the rectangle of W in the table: 31 columns from x = 0 and 35 rows from y = 90.
  for (int y = 90; y < 125; ++y) {
    for (int x = 0; x < 31; ++x) police.Fixer(x, y, 255, 0, 0, 255);
  }
  m_jeu.Image(POLICE, police);
  Texte texte;
  glEnable(GL_TEXTURE_2D);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  // W at scale 3 covers x 320 ... 413, y 365 ... 470 of the overlay: window pixels 64 ... 82, 97 ... 125.
  texte.Ecrire("W", false, 0, 3.0f, alpha);
  // Well inside the letter: an overlay unit is 1/5 of a pixel across and 1/3.75 up, so pixel (73,
  // 111) is near (365, 416). Away from the border, linear filtering mixes in no green.
  const Pixel centre = LirePixel(73, 111);
  // Full red blended over black leaves the opacity itself: 96 gives 96.
  EXPECT_NEAR(centre.r, alpha, 2);
  EXPECT_LE(centre.g, 2);
  // Pixel 90 is at overlay x 450, past the right edge at 413, so the background must be untouched.
  const Pixel dehors = LirePixel(90, 111);
  EXPECT_EQ(dehors.r, 0);
  EXPECT_EQ(dehors.g, 0);
}

INSTANTIATE_TEST_SUITE_P(Opacites, DessinTexte, ::testing::Values(255, 96));

}  // namespace
