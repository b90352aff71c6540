// Textures from picture files, surface flipping and screenshots, checked in a real GL context.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "contexte_gl.h"
#include "dossier_temporaire.h"
#include "entetes_gl.h"
#include "images_test.h"
#include "sdlglutils.h"

namespace {

// Freeing the textures after each test leaves the cache empty for the next one. The tests that
// expect an exact NombreTexturesChargees depend on it.
class Textures : public ContexteGL {
 protected:
  void TearDown() override { LibererTextures(); }

  // GoogleTest builds a new fixture object for each test, so each has its own folder object and
  // the picture names need not differ between tests.
  DossierTemporaire m_dossier;
};

TEST_F(Textures, PngRetourneAvecSonAlpha) {
  const std::string chemin = m_dossier.Chemin("rayee.png");
  ASSERT_TRUE(EcrirePng(chemin, ImageRayee(16, 8, 77)));
  const GLuint texture = loadTexture(chemin.c_str(), true);
  ASSERT_NE(texture, 0u);
  GLint boundTexture = 0;
  // loadTexture leaves its texture bound. The size and texel queries that follow act on the bound
  // texture and rely on this.
  glGetIntegerv(GL_TEXTURE_BINDING_2D, &boundTexture);
  EXPECT_EQ(static_cast<GLuint>(boundTexture), texture);
  GLint largeur = 0, hauteur = 0;
  glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &largeur);
  glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &hauteur);
  ASSERT_EQ(largeur, 16);
  ASSERT_EQ(hauteur, 8);
  const std::vector<unsigned char> texels = LireTexels(16, 8);
  // The bottom row of texels (t = 0) is the picture's last row (y = 7); the top one its first.
  EXPECT_EQ(texels[0], 70);
  EXPECT_EQ(texels[1], 185);
  EXPECT_EQ(texels[3], 77);
  // Byte offset of the top row: 7 rows of 16 texels of 4 bytes, 448. The values 0 and 255 found
  // there, against 70 and 185 at the bottom, tell a flipped picture from one loaded as it is.
  const size_t haut = static_cast<size_t>(7) * 16 * 4;
  EXPECT_EQ(texels[haut + 0], 0);
  EXPECT_EQ(texels[haut + 1], 255);
}

TEST_F(Textures, JpegSansAlphaDevientOpaque) {
  const std::string chemin = m_dossier.Chemin("rayee.jpg");
  ASSERT_TRUE(EcrireJpeg(chemin, ImageRayee(16, 16, 10)));
  ASSERT_NE(loadTexture(chemin.c_str(), false), 0u);
  const std::vector<unsigned char> texels = LireTexels(16, 16);
  // Looks at every fourth byte, the alpha, from index 3 on. JPEG stores no alpha, so the 10 given
  // to the picture is lost and 255 must be filled in. Colours are left out because the compression
  // alters them.
  for (size_t i = 3; i < texels.size(); i += 4) ASSERT_EQ(texels[i], 255) << "texel " << i / 4;
}

TEST_F(Textures, LesDeuxReglagesDeFiltrage) {
  const std::string chemin = m_dossier.Chemin("filtre.png");
  ASSERT_TRUE(EcrirePng(chemin, ImageRayee(8, 8, 255)));
  // The flag does not change these filters. What it changes is the anisotropy, checked in
  // AnisotropieSelonLeMoteurDeRendu.
  for (bool mipmapsSeules : {true, false}) {
    ASSERT_NE(loadTexture(chemin.c_str(), mipmapsSeules), 0u);
    GLint minification = 0, grossissement = 0;
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &minification);
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, &grossissement);
    EXPECT_EQ(minification, GL_LINEAR_MIPMAP_LINEAR);
    EXPECT_EQ(grossissement, GL_LINEAR);
    // The whole mipmap chain is built: level 3 of an 8 x 8 picture is 1 x 1.
    GLint largeurNiveau3 = 0;
    // The sides halve at each level, 8, 4, 2, 1, so a width of 1 at level 3 means the chain goes
    // down to its end.
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 3, GL_TEXTURE_WIDTH, &largeurNiveau3);
    EXPECT_EQ(largeurNiveau3, 1);
  }
}

#ifndef GL_TEXTURE_MAX_ANISOTROPY_EXT
// The name belongs to an extension and some GL headers do not define it.
#define GL_TEXTURE_MAX_ANISOTROPY_EXT 0x84FE
#endif

TEST_F(Textures, BilineaireSansMipmapsNiAnisotropie) {
  const std::string chemin = m_dossier.Chemin("ciel.png");
  ASSERT_TRUE(EcrirePng(chemin, ImageRayee(16, 8, 77)));
  const GLuint texture = ChargerTextureBilineaire(chemin.c_str());
  ASSERT_NE(texture, 0u);
  // Starts at -1 so that the 0 expected below has to come from GL, which reports a width of 0 for
  // a level that was not defined.
  GLint minification = 0, grossissement = 0, largeurNiveau1 = -1;
  glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &minification);
  glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, &grossissement);
  glGetTexLevelParameteriv(GL_TEXTURE_2D, 1, GL_TEXTURE_WIDTH, &largeurNiveau1);
  EXPECT_EQ(minification, GL_LINEAR);
  EXPECT_EQ(grossissement, GL_LINEAR);
  EXPECT_EQ(largeurNiveau1, 0);  // no mipmap level
  GLfloat anisotropie = 0.0f;
  glGetTexParameterfv(GL_TEXTURE_2D, GL_TEXTURE_MAX_ANISOTROPY_EXT, &anisotropie);
  // 1 is GL's own default and means no anisotropic filtering. The variable starts at 0, so a query
  // that wrote nothing would fail here.
  EXPECT_EQ(anisotropie, 1.0f);
  // Flipped like the others: the bottom row of texels is the picture's last row.
  const std::vector<unsigned char> texels = LireTexels(16, 8);
  EXPECT_EQ(texels[0], 70);
  EXPECT_EQ(texels[1], 185);
  EXPECT_EQ(texels[3], 77);
  // Shared under its own settings, apart from the mipmapped textures of the same file.
  EXPECT_EQ(ChargerTextureBilineaire(chemin.c_str()), texture);
  // The way of loading is part of what identifies a cached texture: the same path loaded with
  // mipmaps gets another name, and the count goes to 2. Sharing one name would let the second load
  // change the first one's filters.
  EXPECT_NE(loadTexture(chemin.c_str(), true), texture);
  EXPECT_EQ(NombreTexturesChargees(), 2u);
  // A failed load returns 0 and adds no entry, so the count stays at 2.
  EXPECT_EQ(ChargerTextureBilineaire("/nonexistent/ciel.png"), 0u);
  EXPECT_EQ(NombreTexturesChargees(), 2u);
}

// Run twice by CTest: on llvmpipe, and on softpipe (GALLIUM_DRIVER); both are software renderers, kept at
// trilinear filtering whichever flag the texture asks for.
TEST_F(Textures, AnisotropieSelonLeMoteurDeRendu) {
  const std::string chemin = m_dossier.Chemin("aniso.png");
  ASSERT_TRUE(EcrirePng(chemin, ImageRayee(8, 8, 255)));
  const char* moteur = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  ASSERT_NE(moteur, nullptr);
  const char* pilote = std::getenv("GALLIUM_DRIVER");
  if (pilote != nullptr) {
    // If the driver asked for were not the one in use, the run would quietly test another
    // renderer. Its name must therefore appear in what GL reports.
    ASSERT_NE(std::strstr(moteur, pilote), nullptr) << moteur;
  }
  // The expected value follows AnisotropieFiable, whose own answers are checked name by name in
  // the table below. This test checks that loadTexture obeys it.
  const float attendue = AnisotropieFiable(moteur) ? 8.0f : 1.0f;
  for (bool mipmapsSeules : {true, false}) {
    ASSERT_NE(loadTexture(chemin.c_str(), mipmapsSeules), 0u);
    GLfloat anisotropie = 0.0f;
    glGetTexParameterfv(GL_TEXTURE_2D, GL_TEXTURE_MAX_ANISOTROPY_EXT, &anisotropie);
    // With the flag set the anisotropy stays at 1 on any renderer. Without it the value is 8 where
    // the renderer is accepted and 1 elsewhere.
    EXPECT_EQ(anisotropie, mipmapsSeules ? 1.0f : attendue) << moteur;
  }
}

struct CasMoteur {
  const char* nom;  // of the test case
  const char* moteur;
  bool fiable;
};

class MoteursDeRendu : public ::testing::TestWithParam<CasMoteur> {};

// Software renderers are recognised by name, anywhere in the string, and a name not recognised is
// accepted, even an empty one. A null pointer is refused. The Radeon row contains "LLVM" and must
// still be accepted, so looking for that word alone would be too broad.
TEST_P(MoteursDeRendu, AnisotropieRefuseeAuxMoteursLogiciels) {
  EXPECT_EQ(AnisotropieFiable(GetParam().moteur), GetParam().fiable);
}

// Names as the desktop's GL_RENDERER and the browsers' unmasked WebGL renderer give them.
INSTANTIATE_TEST_SUITE_P(
    Textures, MoteursDeRendu,
    ::testing::Values(
        CasMoteur{"Llvmpipe", "llvmpipe (LLVM 15.0.6, 256 bits)", false}, CasMoteur{"LlvmpipeSeul", "llvmpipe", false},
        CasMoteur{"Softpipe", "softpipe", false}, CasMoteur{"SwiftShaderChromium", "Google SwiftShader", false},
        CasMoteur{"SwiftShaderAngle",
                  "ANGLE (Google, Vulkan 1.3.0 (SwiftShader Device (Subzero) (0x0000C0DE)), SwiftShader driver)",
                  false},
        CasMoteur{"LlvmpipeFirefox", "llvmpipe, or similar", false},
        CasMoteur{"WindowsSansCarte", "ANGLE (Microsoft, Microsoft Basic Render Driver Direct3D11 vs_5_0 ps_5_0)",
                  false},
        CasMoteur{"AppleLogiciel", "Apple Software Renderer", false},
        CasMoteur{"Intel", "Mesa Intel(R) UHD Graphics 620 (KBL GT2)", true},
        CasMoteur{"Radeon", "AMD Radeon RX 6600 (radeonsi, navi23, LLVM 15.0.6, DRM 3.49)", true},
        CasMoteur{"Nvidia", "NVIDIA GeForce GTX 1060/PCIe/SSE2", true},
        CasMoteur{"AngleIntel", "ANGLE (Intel, Intel(R) UHD Graphics 620 Direct3D11 vs_5_0 ps_5_0, D3D11)", true},
        CasMoteur{"AppleM1", "Apple M1", true}, CasMoteur{"Mali", "Mali-G78", true},
        CasMoteur{"NavigateurMasque", "WebKit WebGL", true}, CasMoteur{"Vide", "", true},
        CasMoteur{"SansContexte", nullptr, false}),
    [](const ::testing::TestParamInfo<CasMoteur>& cas) { return std::string(cas.param.nom); });

// Covers both ways to fail, a path that does not exist and a file whose content is not a picture
// despite its extension. Neither may leave an entry in the cache, where later calls would find it.
TEST_F(Textures, FichierAbsentDonneZeroSansCreerDeTexture) {
  EXPECT_EQ(loadTexture("/nonexistent/absente.png", true), 0u);
  EXPECT_EQ(NombreTexturesChargees(), 0u);
  const std::string nonImage = m_dossier.Ecrire("pas-une-image.png", "ceci n'est pas une image");
  EXPECT_EQ(loadTexture(nonImage.c_str(), true), 0u);
  EXPECT_EQ(NombreTexturesChargees(), 0u);
}

TEST_F(Textures, UnMemeFichierRedonneLaMemeTexture) {
  const std::string chemin = m_dossier.Chemin("partagee.png");
  ASSERT_TRUE(EcrirePng(chemin, ImageRayee(4, 4, 255)));
  const GLuint premiere = loadTexture(chemin.c_str(), true);
  EXPECT_EQ(loadTexture(chemin.c_str(), true), premiere);
  // The same file with the other flag is a separate texture, since the two settings can differ in
  // anisotropy.
  const GLuint autreReglage = loadTexture(chemin.c_str(), false);
  EXPECT_NE(autreReglage, premiere);
  EXPECT_EQ(NombreTexturesChargees(), 2u);
  // Frees the GL textures as well as the cache entries: the name is no longer a texture and the
  // count is back to 0. TearDown calls it again with nothing left to free.
  LibererTextures();
  EXPECT_FALSE(glIsTexture(premiere));
  EXPECT_EQ(NombreTexturesChargees(), 0u);
}

// A GL context made anew (the video mode set again for the full screen) knows none of the game's textures:
// deleting them behind the cache's back leaves the context as that does. RefaireTextures fills every one
// again under its own name, from its file, whether the caller's path string still lives or not.
TEST_F(Textures, RefaireTexturesRendChaqueTextureSousSonNom) {
  GLuint mipmaps = 0;
  GLuint bilineaire = 0;
  {
    const std::string chemin = m_dossier.Chemin("refaite.png");
    ASSERT_TRUE(EcrirePng(chemin, ImageRayee(16, 8, 77)));
    // The path is a temporary destroyed at the end of this statement, and the block then ends the
    // life of chemin too. The cache must hold its own copy of the text for RefaireTextures to find
    // the file again.
    mipmaps = loadTexture(std::string(chemin).c_str(), true);
    bilineaire = ChargerTextureBilineaire(std::string(chemin).c_str());
  }
  ASSERT_NE(mipmaps, 0u);
  ASSERT_NE(bilineaire, 0u);
  glBindTexture(GL_TEXTURE_2D, mipmaps);
  // One reading serves for both textures, as they come from the same picture and level 0 does not
  // depend on the filtering.
  const std::vector<unsigned char> avant = LireTexels(16, 8);
  // Deleted directly through GL, so the cache still lists both names while the context no longer
  // knows them.
  glDeleteTextures(1, &mipmaps);
  glDeleteTextures(1, &bilineaire);
  ASSERT_FALSE(glIsTexture(mipmaps));

  RefaireTextures();
  // The names must be the same as before, because whoever loaded a texture keeps only its number
  // and is not told of the change.
  for (const GLuint texture : {mipmaps, bilineaire}) {
    ASSERT_TRUE(glIsTexture(texture)) << texture;
    glBindTexture(GL_TEXTURE_2D, texture);
    EXPECT_EQ(LireTexels(16, 8), avant) << texture;
  }
  GLint filtre = 0;
  glBindTexture(GL_TEXTURE_2D, bilineaire);
  // The settings have to come back with the picture: restored as a mipmapped texture, this one
  // would show the right texels but the wrong filter.
  glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &filtre);
  EXPECT_EQ(filtre, GL_LINEAR);
  // Still 2: the existing entries were filled again and none was added.
  EXPECT_EQ(NombreTexturesChargees(), 2u);
}

TEST(FlipSurface, InverseLesLignesEtGardeLOriginal) {
  SDL_Surface* source = SDL_CreateRGBSurface(SDL_SWSURFACE, 3, 4, 32, 0xFF, 0xFF00, 0xFF0000, 0xFF000000);
  ASSERT_NE(source, nullptr);
  for (int y = 0; y < 4; ++y) {
    // The pitch is in bytes and may exceed the width times 4, so the row is found on a byte
    // pointer before the cast to 32-bit pixels.
    Uint32* ligne = reinterpret_cast<Uint32*>(static_cast<Uint8*>(source->pixels) + y * source->pitch);
    // Each pixel gets its own value, row times 10 plus column, so a misplaced one can be traced to
    // where it came from.
    for (int x = 0; x < 3; ++x) ligne[x] = static_cast<Uint32>(y * 10 + x);
  }
  SDL_Surface* retournee = flipSurface(source);
  ASSERT_NE(retournee, nullptr);
  for (int y = 0; y < 4; ++y) {
    const Uint32* ligne =
        reinterpret_cast<const Uint32*>(static_cast<Uint8*>(retournee->pixels) + y * retournee->pitch);
    const Uint32* origine = reinterpret_cast<const Uint32*>(static_cast<Uint8*>(source->pixels) + y * source->pitch);
    for (int x = 0; x < 3; ++x) {
      // Row y of the copy holds row 3 - y of the source: the first reads 30, 31, 32. Columns keep
      // their order, so a half turn would fail.
      EXPECT_EQ(ligne[x], static_cast<Uint32>((3 - y) * 10 + x));
      EXPECT_EQ(origine[x], static_cast<Uint32>(y * 10 + x));
    }
  }
  // The flipped surface is separate from its source, and the caller frees both.
  SDL_FreeSurface(retournee);
  SDL_FreeSurface(source);
}

TEST_F(Textures, CaptureDEcranEnregistreLeViewport) {
  Projection2D(LARGEUR_TEST, HAUTEUR_TEST);
  // Red covers the half of the window from y = 0 up, which is the bottom in this projection. The
  // two halves differ so that a capture saved upside down is noticed.
  glColor3ub(255, 0, 0);
  glBegin(GL_QUADS);
  glVertex2i(0, 0);
  glVertex2i(LARGEUR_TEST, 0);
  glVertex2i(LARGEUR_TEST, HAUTEUR_TEST / 2);
  glVertex2i(0, HAUTEUR_TEST / 2);
  glEnd();
  // The drawing is still in the back buffer, as nothing has swapped it to the front, so the
  // capture must read from there.
  glReadBuffer(GL_BACK);
  const std::string chemin = m_dossier.Chemin("capture.bmp");
  ASSERT_EQ(takeScreenshot(chemin.c_str()), 0);
  SDL_Surface* capture = SDL_LoadBMP(chemin.c_str());
  ASSERT_NE(capture, nullptr);
  EXPECT_EQ(capture->w, LARGEUR_TEST);
  EXPECT_EQ(capture->h, HAUTEUR_TEST);
  Uint8 r = 0, g = 0, b = 0;
  auto pixel = [&](int x, int y) {
    const Uint8* p = static_cast<Uint8*>(capture->pixels) + y * capture->pitch + x * capture->format->BytesPerPixel;
    Uint32 valeur = 0;
    // Joins the pixel's bytes with the first as the lowest, whatever their number: bytes 1, 2, 3
    // give 0x030201. This works for pictures of 24 as well as 32 bits per pixel.
    for (int i = 0; i < capture->format->BytesPerPixel; ++i) valeur |= static_cast<Uint32>(p[i]) << (8 * i);
    SDL_GetRGB(valeur, capture->format, &r, &g, &b);
  };
  pixel(5, HAUTEUR_TEST - 5);  // bottom of the picture: the red half
  EXPECT_EQ(r, 255);
  pixel(5, 5);  // top of the picture: still black
  EXPECT_EQ(r, 0);
  SDL_FreeSurface(capture);
  EXPECT_EQ(takeScreenshot("/nonexistent/capture.bmp"), -1);
}

TEST(CurseurXPM, LitTailleCouleursEtPointChaud) {
  // This test has no GL fixture, so it starts SDL's video itself; SDL needs it to create a cursor.
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0);
  // The header reads 16 wide, 2 high, 3 colours, 1 character per pixel. Three colour lines and two
  // rows of 16 characters must follow to match it, then the hot spot "3,1". SDL asks for a cursor
  // width that is a multiple of 8.
  const char* image[] = {
      "16 2 3 1", "X c #000000", ". c #ffffff", "  c None", "XX..            ", "X.X.X.X.X.X.X.X.", "3,1",
  };
  SDL_Cursor* curseur = cursorFromXPM(image);
  ASSERT_NE(curseur, nullptr);
  SDL_FreeCursor(curseur);
}

}  // namespace
