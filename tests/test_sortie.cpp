// The exit: opening, the ring's spin, petal layout and heights, the camera cancelling, additive drawing
// and the shared star texture read from BMP pictures of any depth.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "contexte_gl.h"
#include "dossier_de_jeu.h"
#include "dossier_temporaire.h"
#include "entetes_gl.h"
#include "horloge.h"
#include "objets_capture.h"
#include "sdlglutils.h"
#include "sortie.h"

using namespace objets;

namespace {

// Draws exits into a GL capture and compares the centre of each quad with positions that
// CentresAttendus works out by its own arithmetic, then loads star textures from BMP files that
// Bmp builds byte by byte. Ring angle and petal radii depend on the clock, so SimulerTicks fixes
// the time before a drawing and TicksReels gives the real clock back afterwards. An exit needs its
// position and floor direction before it is drawn. Star textures are shared between exits, so the
// fixtures release them after each test to keep one test's textures out of the next one's counts.
const Vecteur3D CENTRE_SORTIE(105, 100, 101);
// The floor lies toward -z here, so the ring, 0.2 toward the floor from the exit's centre, is at z
// = 101 - 0.2 = 100.8.
const Vecteur3D BAS(0, 0, -1);

struct Rvb {
  unsigned char r, g, b;
  // Orders colours by their packed 24-bit value, so that two pixels of the same colour are one key
  // in the palette map of Bmp.
  bool operator<(const Rvb& o) const { return (r << 16 | g << 8 | b) < (o.r << 16 | o.g << 8 | o.b); }
};

// Appends the low taille bytes of valeur, lowest first as BMP requires: 2835 (0x0B13) on 4 bytes
// gives 13 0B 00 00. Higher bytes are dropped.
void Ajoute(std::string& octets, unsigned int valeur, int taille) {
  for (int i = 0; i < taille; ++i) octets.push_back(static_cast<char>((valeur >> (8 * i)) & 0xFF));
}

// An uncompressed BMP of 8 (palette), 24 or 32 bits per pixel; pixels in rows from the top of the picture.
std::string Bmp(int largeur, int hauteur, int bits, const std::vector<Rvb>& pixels) {
  // Stays empty at 24 and 32 bits, so its size adds nothing to the pixel offset and writes a
  // colour count of 0.
  std::map<Rvb, int> palette;
  if (bits == 8) {
    // The index is the palette's size before the insertion, and emplace ignores a colour already
    // present, so indices run from 0 without gaps.
    for (const Rvb& p : pixels) palette.emplace(p, static_cast<int>(palette.size()));
  }
  // A row takes whole bytes rounded up to a multiple of 4: 3 pixels give 9 -> 12 at 24 bits, 3 ->
  // 4 at 8 bits, and stay 12 at 32 bits.
  const int octetsLigne = (largeur * bits / 8 + 3) & ~3;
  // File header, info header, then 4 bytes per palette colour: six colours put the pixels at 54 +
  // 24 = 78.
  const int debutPixels = 14 + 40 + 4 * static_cast<int>(palette.size());
  std::string octets = "BM";
  Ajoute(octets, debutPixels + octetsLigne * hauteur, 4);
  Ajoute(octets, 0, 4);
  Ajoute(octets, debutPixels, 4);
  Ajoute(octets, 40, 4);
  Ajoute(octets, largeur, 4);
  // A positive height declares the rows bottom-up, which the order of the pixel loop below must
  // match.
  Ajoute(octets, hauteur, 4);
  Ajoute(octets, 1, 2);
  Ajoute(octets, bits, 2);
  Ajoute(octets, 0, 4);
  Ajoute(octets, octetsLigne * hauteur, 4);
  Ajoute(octets, 2835, 4);
  Ajoute(octets, 2835, 4);
  Ajoute(octets, static_cast<unsigned int>(palette.size()), 4);
  Ajoute(octets, 0, 4);
  // The map is sorted by colour, not by index. It is turned round so that the palette is written
  // in the order the pixel bytes refer to.
  std::vector<Rvb> parIndice(palette.size());
  for (const auto& entree : palette) parIndice[entree.second] = entree.first;
  for (const Rvb& c : parIndice) Ajoute(octets, c.b | c.g << 8 | c.r << 16, 4);
  for (int y = hauteur - 1; y >= 0; --y) {  // bottom row first
    std::string ligne;
    for (int x = 0; x < largeur; ++x) {
      const Rvb& p = pixels[y * largeur + x];
      // At 8 bits the pixel is its palette index; otherwise blue, green, red, followed at 32 bits
      // by a zero fourth byte.
      if (bits == 8)
        ligne.push_back(static_cast<char>(palette[p]));
      else
        Ajoute(ligne, p.b | p.g << 8 | p.r << 16, bits / 8);
    }
    ligne.resize(octetsLigne, '\0');
    octets += ligne;
  }
  return octets;
}

// A 3 x 2 picture: its rows are 9 or 6 bytes at 24 bits, padded on file and in SDL to 12 and 8.
const std::vector<Rvb> PIXELS_ETOILES = {{255, 0, 0},     {0, 255, 0},  {0, 0, 255},
                                         {255, 255, 255}, {10, 20, 30}, {200, 100, 50}};

// A new exit is active, closed, unrotated and, with no star picture written here, without texture.
// The clock is restored by hand because this test has no fixture to do it.
TEST(Sortie, OuvertureEtHorloge) {
  DossierDeJeu dossier;
  Sortie sortie;
  EXPECT_TRUE(sortie.EstActive());
  EXPECT_FALSE(sortie.EstOuverte());
  EXPECT_FLOAT_EQ(sortie.m_orientation->GetW(), 1.0f);
  EXPECT_EQ(sortie.m_texture, 0u);
  sortie.Ouvrir();
  EXPECT_TRUE(sortie.EstOuverte());
  SimulerTicks(1234);
  EXPECT_EQ(sortie.GetTemps(), 1234u);
  TicksReels();
}

// The caller's quaternion is changed after the call: the exit must keep the old values, so it may
// not merely hold the pointer.
TEST(Sortie, SetQuaternionCopieLesQuatreComposantes) {
  DossierDeJeu dossier;
  Sortie sortie;
  Quaternion camera(0.5f, 0.5f, -0.5f, 0.5f);
  sortie.SetQuaternion(&camera);
  camera.Set(1, 0, 0, 0);
  EXPECT_FLOAT_EQ(sortie.m_orientation->GetW(), 0.5f);
  EXPECT_FLOAT_EQ(sortie.m_orientation->GetY(), -0.5f);
  EXPECT_FLOAT_EQ(sortie.m_orientation->GetZ(), 0.5f);
}

class SortieDessinee : public ContexteGL {
 protected:
  // Runs even when an ASSERT ends the test early, so a simulated clock never outlives its test.
  void TearDown() override {
    LibererTextures();
    TicksReels();
  }
  // Passes the addresses of constants that live as long as the program, so the pointers stay valid
  // for the whole life of the exit.
  void Poser(Sortie& sortie) {
    sortie.SetPosition(&CENTRE_SORTIE);
    sortie.SetPesenteur(&BAS);
  }
  std::vector<PolygoneCapture> Capturer(Sortie& sortie) {
    // The push and pop keep whatever Affiche does to the matrix out of the next capture, which
    // matters to the test that draws the same exit twice.
    return CapturerGL(CadreObjet({CENTRE_SORTIE, 2.0f}),
                      [&] {
                        glPushMatrix();
                        sortie.Affiche();
                        glPopMatrix();
                      })
        .polygones;
  }
  // GL hands each quad on as two triangles: the centre of each pair.
  static std::vector<Vecteur3D> CentresDesQuads(const std::vector<PolygoneCapture>& polygones) {
    std::vector<Vecteur3D> centres;
    for (size_t i = 0; i + 1 < polygones.size(); i += 2) {
      std::vector<SommetCapture> quad = polygones[i];
      // The two corners on the shared diagonal appear twice among the six vertices. They are
      // opposite each other, so the middle does not shift.
      quad.insert(quad.end(), polygones[i + 1].begin(), polygones[i + 1].end());
      centres.push_back(Centre(quad));
    }
    return centres;
  }
  DossierDeJeu m_dossier;
};

// Centres of the petal quads, in drawing order, for an exit with identity orientation whose ring turns
// about y at the point 0.2 toward the floor: per petal white, then (open) yellow and red.
std::vector<Vecteur3D> CentresAttendus(bool ouverte, Uint32 temps) {
  const Vecteur3D centre(105, 100, 100.8f);
  const double secondes = temps / 1000.0;
  // Degrees: an open ring makes a turn in 3600 ms, a closed one in 18000 ms. At 9000 ms a closed
  // ring has turned 180 degrees, an open one 900, which is also a half turn.
  const double tour = ouverte ? temps / 10.0 : temps / 50.0;
  // The white petals of a closed exit stay at 0.25; those of an open one swing in and out, from 0
  // at time 0 to about 0.236 at 1234 ms.
  const float blanc = ouverte ? static_cast<float>(std::sin(secondes) * 0.25) : 0.25f;
  const float jaune = static_cast<float>(std::cos(secondes) * 0.15);
  const float rouge = static_cast<float>(std::cos(secondes) * 0.1);
  std::vector<Vecteur3D> centres;
  float hauteur = 0.006f;
  for (int i = 0; i < 6; ++i) {
    const double petale = tour + 60.0 * i;
    const Vecteur3D rayon = Tourne(Vecteur3D(blanc, 0, 0), 1, petale);
    centres.push_back(Plus(Plus(centre, rayon), Vecteur3D(0, hauteur, 0)));
    hauteur -= 0.001f;
    if (!ouverte) continue;
    // Yellow is placed from the white petal, not from the ring's centre, and along the same
    // direction.
    const Vecteur3D versJaune = Plus(rayon, Tourne(Vecteur3D(jaune, 0, 0), 1, petale));
    centres.push_back(Plus(Plus(centre, versJaune), Vecteur3D(0, hauteur, 0)));
    hauteur -= 0.001f;
    // The petal's own angle counts twice for red, as its turn is added to the one already made:
    // petal 2 points to tour + 120 + 120 degrees.
    const Vecteur3D versRouge = Plus(versJaune, Tourne(Vecteur3D(rouge, 0, 0), 1, petale + 60.0 * i));
    centres.push_back(Plus(Plus(centre, versRouge), Vecteur3D(0, hauteur, 0)));
    hauteur -= 0.001f;
  }
  return centres;
}

TEST_F(SortieDessinee, AnneauSelonLOuvertureEtLeTemps) {
  // The closed times give turns of 0, 20, 50, 90, 180 and 360 degrees; the open ones 0, 123.4 and
  // 900.
  const struct {
    bool ouverte;
    Uint32 temps;
  } cas[] = {{false, 0},     {false, 1000}, {false, 2500}, {false, 4500}, {false, 9000},
             {false, 18000}, {true, 0},     {true, 1234},  {true, 9000}};
  for (const auto& c : cas) {
    // A new exit for each case, since an opened one would stay open for the next.
    Sortie sortie;
    Poser(sortie);
    if (c.ouverte) sortie.Ouvrir();
    SimulerTicks(c.temps);
    const std::vector<Vecteur3D> centres = CentresDesQuads(Capturer(sortie));
    const std::vector<Vecteur3D> attendus = CentresAttendus(c.ouverte, c.temps);
    // Stops the test on a different count, because the loop reads both lists with the same index.
    ASSERT_EQ(centres.size(), attendus.size()) << (c.ouverte ? "open" : "closed") << " at " << c.temps;
    for (size_t i = 0; i < centres.size(); ++i) {
      EXPECT_TRUE(Proche(centres[i], attendus[i], 2e-5f))
          << (c.ouverte ? "open" : "closed") << " at " << c.temps << " ms, quad " << i;
    }
  }
}

TEST_F(SortieDessinee, FermeeA9000msUnDemiTour) {
  // Petal 0 of a closed exit sits 0.25 along x, turned 180 degrees: on the -x side.
  Sortie sortie;
  Poser(sortie);
  SimulerTicks(9000);
  const std::vector<Vecteur3D> centres = CentresDesQuads(Capturer(sortie));
  ASSERT_EQ(centres.size(), 6u);
  EXPECT_TRUE(Proche(centres[0], Vecteur3D(104.75f, 100.006f, 100.8f), 2e-5f));
  // A half turn negates both offsets of petal 5, which stands at 300 degrees: x = 105 - 0.125 =
  // 104.875 and z = 100.8 - 0.217 = 100.583. Its height is 0.006 - 5 x 0.001. These numbers do not
  // go through CentresAttendus.
  EXPECT_TRUE(
      Proche(centres[5],
             Vecteur3D(105 - 0.25f * std::cos(300 * M_PI / 180), 100.001f, 100.8f + 0.25f * std::sin(300 * M_PI / 180)),
             2e-5f));
}

TEST_F(SortieDessinee, HauteursCouleursEtCoordonneesDeTexture) {
  for (bool ouverte : {false, true}) {
    Sortie sortie;
    Poser(sortie);
    if (ouverte) sortie.Ouvrir();
    SimulerTicks(0);
    const std::vector<PolygoneCapture> polygones = Capturer(sortie);
    const std::vector<Vecteur3D> centres = CentresDesQuads(polygones);
    ASSERT_EQ(centres.size(), ouverte ? 18u : 6u);
    // One thousandth apart, from 0.006 down: no two quads in the same plane.
    for (size_t i = 0; i < centres.size(); ++i) {
      // The heights keep falling below the exit's level when it is open: the last of 18 quads is
      // at 0.006 - 0.017 = -0.011.
      EXPECT_NEAR(centres[i].y - 100.0f, 0.006f - 0.001f * i, 2e-5f) << "quad " << i;
    }
    // The star picture holds two images side by side: s from 0.5 to 1 for a closed exit, from 0 to
    // 0.5 for an open one, with t from 0 to 0.5 for both.
    const float s0 = ouverte ? 0.0f : 0.5f, s1 = ouverte ? 0.5f : 1.0f;
    for (size_t i = 0; i < polygones.size(); ++i) {
      const size_t quad = i / 2;
      const int couleur = ouverte ? static_cast<int>(quad % 3) : 0;  // white, yellow, red
      for (const SommetCapture& s : polygones[i]) {
        EXPECT_TRUE(std::fabs(s.texture[0] - s0) < 1e-6f || std::fabs(s.texture[0] - s1) < 1e-6f);
        EXPECT_TRUE(std::fabs(s.texture[1]) < 1e-6f || std::fabs(s.texture[1] - 0.5f) < 1e-6f);
        EXPECT_FLOAT_EQ(s.couleur[0], 1.0f);
        EXPECT_FLOAT_EQ(s.couleur[1], couleur == 2 ? 0.0f : 1.0f) << "quad " << quad;
        EXPECT_FLOAT_EQ(s.couleur[2], couleur == 0 ? 1.0f : 0.0f) << "quad " << quad;
        EXPECT_NEAR(s.couleur[3], 128 / 255.0f, 1e-6f);
      }
    }
  }
}

// Affiche conjugates the stored orientation in place: w is kept and x changes sign. A second
// drawing conjugates it back, so the camera's orientation must be set again before each one.
TEST_F(SortieDessinee, AnnuleLeTourDeLaCameraParConjugaison) {
  Sortie sortie;
  Poser(sortie);
  SimulerTicks(0);
  Quaternion camera;
  camera.EulerToQuat(90, 0, 0);
  sortie.SetQuaternion(&camera);
  const std::vector<Vecteur3D> tournes = CentresDesQuads(Capturer(sortie));
  EXPECT_FLOAT_EQ(sortie.m_orientation->GetW(), camera.GetW());
  EXPECT_FLOAT_EQ(sortie.m_orientation->GetX(), -camera.GetX());
  // Drawn a second time without a new orientation, the ring turns the other way.
  const std::vector<Vecteur3D> retournes = CentresDesQuads(Capturer(sortie));
  const std::vector<Vecteur3D> attendus = CentresAttendus(false, 0);
  const Vecteur3D centre(105, 100, 100.8f);
  ASSERT_EQ(tournes.size(), attendus.size());
  ASSERT_EQ(retournes.size(), attendus.size());
  for (size_t i = 0; i < attendus.size(); ++i) {
    // The expected centres are for an unrotated ring, so each offset from the ring's centre is
    // turned about x and then put back.
    const Vecteur3D relatif = Plus(attendus[i], Fois(centre, -1));
    EXPECT_TRUE(Proche(tournes[i], Plus(centre, Tourne(relatif, 0, -90)), 2e-5f)) << "quad " << i;
    EXPECT_TRUE(Proche(retournes[i], Plus(centre, Tourne(relatif, 0, 90)), 2e-5f)) << "quad " << i;
  }
}

TEST_F(SortieDessinee, MelangeAdditif) {
  Sortie sortie;
  const Vecteur3D origine(0, 0, 0), pesenteur(0, -1, 0);
  sortie.SetPosition(&origine);
  sortie.SetPesenteur(&pesenteur);
  // Without a texture the quad shows its plain vertex colour, which makes the pixel sum below
  // exact.
  sortie.m_texture = 0;
  // Turned so that the ring's plane faces the eye: the conjugate of this is a quarter turn about x.
  Quaternion camera;
  camera.EulerToQuat(-90, 0, 0);
  sortie.SetQuaternion(&camera);
  SimulerTicks(0);
  glClearColor(0.25f, 0.0f, 0.0f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT);
  // Lighting is on when Affiche is called, yet the expected pixel is made of the unlit vertex
  // colours.
  glEnable(GL_LIGHTING);
  sortie.Affiche();
  // Petal 0 sits 0.25 along x: white at half alpha added to the dark red background.
  const Pixel p = LirePixel(64 + 16, 64);
  // Red tells the blending apart: adding gives 64 + 128 = 192, while ordinary alpha blending would
  // dim the background and give about 160.
  EXPECT_NEAR(p.r, 64 + 128, 3);
  EXPECT_NEAR(p.g, 128, 3);
  EXPECT_NEAR(p.b, 128, 3);
  glDisable(GL_LIGHTING);
}

class TextureEtoilesBmp : public ContexteGL {
 protected:
  void TearDown() override { LibererTextures(); }
  DossierTemporaire m_dossier;
};

// Each depth has its own file name, since a texture is kept per path and a reused name would
// return the first one.
TEST_F(TextureEtoilesBmp, ToutesProfondeursEnCouleursJustes) {
  for (int bits : {24, 32, 8}) {
    const std::string chemin =
        m_dossier.Ecrire("etoile" + std::to_string(bits) + ".bmp", Bmp(3, 2, bits, PIXELS_ETOILES));
    // Another unpack alignment left by earlier code must not skew the rows.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Read with alignment 1, the 24-bit rows of 12 bytes would be taken as 9, and the second row
    // would start 3 bytes early. The loader must set its own alignment and put the caller's back.
    const GLuint texture = TextureEtoiles(chemin);
    ASSERT_NE(texture, 0u) << bits << " bits";
    GLint alignement = 0;
    glGetIntegerv(GL_UNPACK_ALIGNMENT, &alignement);
    EXPECT_EQ(alignement, 1);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glBindTexture(GL_TEXTURE_2D, texture);
    GLint largeur = 0, hauteur = 0;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &largeur);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &hauteur);
    ASSERT_EQ(largeur, 3);
    ASSERT_EQ(hauteur, 2);
    const std::vector<unsigned char> texels = LireTexels(3, 2, GL_RGB);
    // Not flipped: texel row 0 (t = 0) is the picture's top row.
    for (size_t i = 0; i < PIXELS_ETOILES.size(); ++i) {
      EXPECT_EQ(texels[3 * i + 0], PIXELS_ETOILES[i].r) << bits << " bits, pixel " << i;
      EXPECT_EQ(texels[3 * i + 1], PIXELS_ETOILES[i].g) << bits << " bits, pixel " << i;
      EXPECT_EQ(texels[3 * i + 2], PIXELS_ETOILES[i].b) << bits << " bits, pixel " << i;
    }
    GLint minification = 0, grossissement = 0;
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &minification);
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, &grossissement);
    // GL's default minification filter needs mipmaps, without which a texture is incomplete;
    // GL_LINEAR needs level 0 only.
    EXPECT_EQ(minification, GL_LINEAR);
    EXPECT_EQ(grossissement, GL_LINEAR);
  }
}

TEST_F(TextureEtoilesBmp, UneSeuleTextureParFichier) {
  const std::string chemin = m_dossier.Ecrire("etoiles.bmp", Bmp(3, 2, 24, PIXELS_ETOILES));
  const GLuint premiere = TextureEtoiles(chemin);
  ASSERT_NE(premiere, 0u);
  const unsigned int nombre = NombreTexturesChargees();
  EXPECT_EQ(TextureEtoiles(chemin), premiere);
  EXPECT_EQ(NombreTexturesChargees(), nombre);
}

// Both exits are destroyed at the end of each turn of the loop, and the next pair must find the
// same texture: an exit does not own it and may not delete it.
TEST_F(TextureEtoilesBmp, ChaqueSortieDeChaqueNiveauPartageLaTexture) {
  DossierDeJeu dossier;
  dossier.Ecrire("data/textures/sortie/star.bmp", Bmp(3, 2, 24, PIXELS_ETOILES));
  GLuint texture = 0;
  unsigned int nombre = 0;
  for (int niveau = 0; niveau < 3; ++niveau) {
    Sortie a;
    Sortie b;
    ASSERT_NE(a.m_texture, 0u);
    EXPECT_EQ(b.m_texture, a.m_texture);
    if (niveau == 0) {
      texture = a.m_texture;
      nombre = NombreTexturesChargees();
    }
    EXPECT_EQ(a.m_texture, texture) << "level " << niveau;
    EXPECT_EQ(NombreTexturesChargees(), nombre) << "level " << niveau;
  }
}

// The second file starts with the BMP signature, so it has to fail in the reading of its header.
// Neither failure may add to the count of loaded textures.
TEST_F(TextureEtoilesBmp, FichierAbsentOuIlliseSansTexture) {
  const unsigned int nombre = NombreTexturesChargees();
  EXPECT_EQ(TextureEtoiles(m_dossier.Chemin("absente.bmp")), 0u);
  EXPECT_EQ(TextureEtoiles(m_dossier.Ecrire("faux.bmp", "BM pas une image")), 0u);
  EXPECT_EQ(NombreTexturesChargees(), nombre);
}

}  // namespace
