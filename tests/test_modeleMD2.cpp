// MD2 models: loading a tiny model, refusing damaged files, the vertices drawn, and the animation stepping.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "contexte_gl.h"
#include "dossier_temporaire.h"
#include "entetes_gl.h"
#include "images_test.h"
#include "modeleMD2.h"
#include "objets_capture.h"
#include "objets_md2.h"
#include "sdlglutils.h"

using namespace objets;

namespace {

// Exercises an MD2 model from file bytes to drawn vertices, always against a small reference model
// built in memory. Files are written to a temporary folder, loaded with ChargeModele, and either
// compared field by field or, when damaged, expected to leave the model empty. Drawing tests
// capture what AfficheFrame, AfficheInterpol and AfficheAnim send to OpenGL and compare it with
// positions computed from the reference. Animation state is shared by two methods: AfficheAnim
// adds m_vitesse to m_interpolation, and Animation moves to the next frame once that blend reaches
// 1.
const float PRECISION = 1e-5f;
// The captures here share this one view, so positions from two of them can be compared directly.
const Cube CUBE_ORIGINE = {Vecteur3D(0, 0, 0), 4.0f};

void AttendreProche(const Vecteur3D& obtenu, const Vecteur3D& attendu, const std::string& quoi) {
  EXPECT_TRUE(Proche(obtenu, attendu, PRECISION)) << quoi;
}

Vecteur3D Normale(int indice) {
  return Vecteur3D(ModeleMD2::m_kAnorms[indice][0], ModeleMD2::m_kAnorms[indice][1], ModeleMD2::m_kAnorms[indice][2]);
}

// Linear blend, a at t = 0 and b at t = 1. It doesn't restore unit length, which matters when it
// is applied to normals.
Vecteur3D Melange(const Vecteur3D& a, const Vecteur3D& b, float t) {
  return Vecteur3D(a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t);
}

// Defines what an empty model is for the refusal and release tests. The header's frame count must
// go back to zero along with the pointers: a stale count would let a frame number pass as valid
// while the frame array is null.
void AttendreVide(const ModeleMD2& modele) {
  EXPECT_EQ(modele.m_peaux, nullptr);
  EXPECT_EQ(modele.m_coordTexture, nullptr);
  EXPECT_EQ(modele.m_triangles, nullptr);
  EXPECT_EQ(modele.m_frames, nullptr);
  EXPECT_EQ(modele.m_commandesGL, nullptr);
  EXPECT_EQ(modele.m_entete.nbFrames, 0);
  EXPECT_FALSE(modele.EstFrame(0));
}

// The vertex index and texture-coordinate index of each drawn corner, in drawing order.
struct Coin {
  int sommet;
  int coordTexture;
};

// AfficheFrame sends the corners of each triangle in the order 2, 1, 0 (inverses true), whereas
// AfficheInterpol keeps the stored order 0, 1, 2. The triangles themselves stay in file order in
// both cases.
std::vector<Coin> CoinsDansLOrdre(const ModeleTestMD2& m, bool inverses) {
  std::vector<Coin> coins;
  for (const TriangleTest& t : m.triangles) {
    for (int k = 0; k < 3; ++k) {
      const int coin = inverses ? 2 - k : k;
      coins.push_back({t.sommets[coin], t.coordTexture[coin]});
    }
  }
  return coins;
}

class FichierMD2 : public ::testing::Test {
 protected:
  // Reuses one file name, so a second call in the same test replaces the earlier file.
  std::string Ecrire(const std::string& octets) { return m_dossier.Ecrire("modele.md2", octets); }
  DossierTemporaire m_dossier;
};

TEST_F(FichierMD2, PetitModeleLuChampParChamp) {
  const ModeleTestMD2 m = PetitModele();
  ModeleMD2 modele;
  ASSERT_TRUE(modele.ChargeModele(Ecrire(m.Octets())));
  // Stored low byte first, this number is the four characters IDP2 at the start of the file.
  EXPECT_EQ(modele.m_entete.magic, 0x32504449);
  EXPECT_EQ(modele.m_entete.version, 8);
  EXPECT_EQ(modele.m_entete.largeurPeau, 64);
  EXPECT_EQ(modele.m_entete.nbSommets, 4);
  EXPECT_EQ(modele.m_entete.nbTriangles, 2);
  EXPECT_EQ(modele.m_entete.nbFrames, 3);
  EXPECT_EQ(modele.m_entete.offsetFin, m.TailleFichier());
  EXPECT_STREQ(modele.m_peaux[0].nom, "peau0.pcx");
  // Texture coordinates are signed: a negative texel is read as such and does not make the file
  // invalid.
  EXPECT_EQ(modele.m_coordTexture[3].s, -16);
  EXPECT_EQ(modele.m_coordTexture[3].t, 8);
  EXPECT_EQ(modele.m_triangles[1].sommets[1], 3);
  EXPECT_EQ(modele.m_triangles[1].coordTexture[0], 3);
  EXPECT_FLOAT_EQ(modele.m_frames[0].echelle[2], 0.5f);
  EXPECT_FLOAT_EQ(modele.m_frames[2].translation[1], -2.0f);
  EXPECT_STREQ(modele.m_frames[1].nom, "frame1");
  // Compressed coordinates are unsigned bytes; read as signed, 255 would turn into -1.
  EXPECT_EQ(modele.m_frames[0].sommets[0].v[0], 255);
  // The highest valid index, as the normal table runs from 0 to 161.
  EXPECT_EQ(modele.m_frames[0].sommets[3].normale, 161);
  EXPECT_EQ(modele.m_frames[2].sommets[3].v[2], 24);
  EXPECT_EQ(modele.m_commandesGL[0], 3);
  EXPECT_TRUE(modele.EstFrame(2));
  EXPECT_FALSE(modele.EstFrame(3));
}

TEST_F(FichierMD2, ModeleVideALaConstruction) {
  ModeleMD2 modele;
  AttendreVide(modele);
  EXPECT_FLOAT_EQ(modele.m_echelle, 1.0f);
  EXPECT_EQ(modele.m_texture, 0u);
  EXPECT_EQ(modele.m_frameCourante, 0);
  EXPECT_EQ(modele.m_frameSuivante, 0);
  EXPECT_FLOAT_EQ(modele.m_interpolation, 0.0f);
  EXPECT_FLOAT_EQ(modele.m_vitesse, 0.0f);
}

TEST_F(FichierMD2, FichierAbsentRefuse) {
  ModeleMD2 modele;
  EXPECT_FALSE(modele.ChargeModele(m_dossier.Chemin("absent.md2")));
  AttendreVide(modele);
}

TEST_F(FichierMD2, ModeleSansFrameAccepteMaisNeDessineRien) {
  ModeleTestMD2 m = PetitModele();
  m.frames.clear();
  m.triangles.clear();
  ModeleMD2 modele;
  // A count of zero is accepted, unlike a negative one. The model then counts as loaded but has no
  // frame that EstFrame would admit, not even frame 0.
  ASSERT_TRUE(modele.ChargeModele(Ecrire(m.Octets())));
  EXPECT_EQ(modele.m_entete.nbFrames, 0);
  EXPECT_FALSE(modele.EstFrame(0));
}

TEST_F(FichierMD2, UnFichierRefuseVideUnModeleDejaCharge) {
  ModeleMD2 modele;
  ASSERT_TRUE(modele.ChargeModele(Ecrire(PetitModele().Octets())));
  // Only the version differs from the file loaded just before. A failed load must not fall back on
  // the earlier model: the old arrays go as well.
  EXPECT_FALSE(modele.ChargeModele(Ecrire(AvecEntier(PetitModele().Octets(), MD2_VERSION, 7))));
  AttendreVide(modele);
}

TEST_F(FichierMD2, LibereModeleRendLeModeleVide) {
  ModeleMD2 modele;
  ASSERT_TRUE(modele.ChargeModele(Ecrire(PetitModele().Octets())));
  modele.LibereModele();
  AttendreVide(modele);
  // Releasing twice is allowed, so the first call must leave null pointers behind for the second
  // to find.
  modele.LibereModele();
  AttendreVide(modele);
}

TEST(TableNormalesMD2, PremiereDerniereEtUnitaires) {
  AttendreProche(Normale(0), Vecteur3D(-0.525731f, 0.0f, 0.850651f), "first");
  AttendreProche(Normale(161), Vecteur3D(-0.688191f, -0.587785f, -0.425325f), "last");
  for (int i = 0; i < 162; ++i) {
    const Vecteur3D n = Normale(i);
    // The loop covers all 162 entries, so a mistyped component shows up. For entry 0 the sum is
    // 0.525731² + 0.850651² = 1.
    EXPECT_NEAR(n.x * n.x + n.y * n.y + n.z * n.z, 1.0f, 1e-5f) << "normal " << i;
  }
}

// A damaged copy of the tiny model: one field changed at a time.
struct CasAbime {
  // Becomes part of the test's name, so it must be unique in the table and hold only letters,
  // digits or underscores.
  const char* nom;
  // Takes the intact model and returns the bytes to write, which may also be cut short.
  std::function<std::string(const ModeleTestMD2&)> abimer;
};

// Serialises the intact model and then overwrites a single header field, so a refusal can only
// come from that field.
std::string Champ(const ModeleTestMD2& m, ChampMD2 champ, std::int32_t valeur) {
  return AvecEntier(m.Octets(), champ, valeur);
}

// Triangles take 12 bytes: three two-byte vertex indices, then three texture indices. Offset 12 +
// 2 is thus the second vertex index of triangle 1, and writing 4 there is one past the last of 4
// vertices. Setting byte 1 of the first triangle adds 256 to its index, which a check of the low
// byte alone would miss. The offset 0x7FFFFFF0 leaves 15 before the 32-bit limit while two
// triangles need 24, so a plain signed sum would overflow. The byte just before the GL commands is
// the last vertex's normal index.
const CasAbime CAS_ABIMES[] = {
    {"MagicIDP3", [](const ModeleTestMD2& m) { return Champ(m, MD2_MAGIC, 0x33504449); }},
    {"Version7", [](const ModeleTestMD2& m) { return Champ(m, MD2_VERSION, 7); }},
    {"LargeurPeauNulle", [](const ModeleTestMD2& m) { return Champ(m, MD2_LARGEUR_PEAU, 0); }},
    {"HauteurPeauNegative", [](const ModeleTestMD2& m) { return Champ(m, MD2_HAUTEUR_PEAU, -4); }},
    {"PeauxNegatives", [](const ModeleTestMD2& m) { return Champ(m, MD2_NB_PEAUX, -1); }},
    {"SommetsNegatifs", [](const ModeleTestMD2& m) { return Champ(m, MD2_NB_SOMMETS, -1); }},
    {"SommetsTropNombreux", [](const ModeleTestMD2& m) { return Champ(m, MD2_NB_SOMMETS, 70000); }},
    {"CoordTextureNegatives", [](const ModeleTestMD2& m) { return Champ(m, MD2_NB_COORD_TEXTURE, -1); }},
    {"CoordTextureTropNombreuses", [](const ModeleTestMD2& m) { return Champ(m, MD2_NB_COORD_TEXTURE, 70000); }},
    {"TrianglesNegatifs", [](const ModeleTestMD2& m) { return Champ(m, MD2_NB_TRIANGLES, -1); }},
    {"TrianglesDebordantLEntier", [](const ModeleTestMD2& m) { return Champ(m, MD2_NB_TRIANGLES, 0x7FFFFFFF); }},
    {"CommandesNegatives", [](const ModeleTestMD2& m) { return Champ(m, MD2_NB_COMMANDES_GL, -1); }},
    {"UneCommandeDeTrop", [](const ModeleTestMD2& m) { return Champ(m, MD2_NB_COMMANDES_GL, 5); }},
    {"FramesNegatives", [](const ModeleTestMD2& m) { return Champ(m, MD2_NB_FRAMES, -1); }},
    {"UneFrameDeTrop", [](const ModeleTestMD2& m) { return Champ(m, MD2_NB_FRAMES, 4); }},
    {"PeauxHorsDuFichier", [](const ModeleTestMD2& m) { return Champ(m, MD2_OFFSET_PEAUX, m.TailleFichier() - 10); }},
    {"PeauxAvantLeFichier", [](const ModeleTestMD2& m) { return Champ(m, MD2_OFFSET_PEAUX, -4); }},
    {"CoordTextureApresLaFin",
     [](const ModeleTestMD2& m) { return Champ(m, MD2_OFFSET_COORD_TEXTURE, m.TailleFichier()); }},
    {"TrianglesAuBoutDeLEntier", [](const ModeleTestMD2& m) { return Champ(m, MD2_OFFSET_TRIANGLES, 0x7FFFFFF0); }},
    {"FramesHorsDuFichier", [](const ModeleTestMD2& m) { return Champ(m, MD2_OFFSET_FRAMES, m.TailleFichier() - 20); }},
    {"CommandesHorsDuFichier",
     [](const ModeleTestMD2& m) { return Champ(m, MD2_OFFSET_COMMANDES_GL, m.TailleFichier() - 8); }},
    {"IndiceDeSommetEgalAuNombre",
     [](const ModeleTestMD2& m) { return AvecOctet(m.Octets(), m.OffsetTriangles() + 12 + 2, 4); }},
    {"IndiceDeCoordTextureEgalAuNombre",
     [](const ModeleTestMD2& m) { return AvecOctet(m.Octets(), m.OffsetTriangles() + 12 + 10, 4); }},
    {"IndiceDeSommetSurLOctetFort",
     [](const ModeleTestMD2& m) { return AvecOctet(m.Octets(), m.OffsetTriangles() + 1, 1); }},
    {"NormaleHorsTable", [](const ModeleTestMD2& m) { return AvecOctet(m.Octets(), m.OffsetCommandesGL() - 1, 162); }},
    {"FichierTronque", [](const ModeleTestMD2& m) { return m.Octets().substr(0, m.TailleFichier() - 1); }},
    {"EnteteTronquee", [](const ModeleTestMD2& m) { return m.Octets().substr(0, 40); }},
    {"FichierVide", [](const ModeleTestMD2&) { return std::string(); }},
};

// Needs a GL context although loading should fail, because the test then calls the drawing
// methods.
class ModeleAbime : public ContexteGL, public ::testing::WithParamInterface<CasAbime> {
 protected:
  DossierTemporaire m_dossier;
};

TEST_P(ModeleAbime, RefuseEtNeDessineRien) {
  const std::string chemin = m_dossier.Ecrire("abime.md2", GetParam().abimer(PetitModele()));
  ModeleMD2 modele;
  EXPECT_FALSE(modele.ChargeModele(chemin));
  AttendreVide(modele);
  // A caller that ignores the false result may still draw, so both methods must cope with an empty
  // model.
  const std::vector<SommetCapture> sommets = SommetsDe(CapturerGL(CadreObjet(CUBE_ORIGINE), [&] {
    modele.AfficheFrame(0);
    modele.AfficheInterpol(0, 1, 0.5f);
  }));
  EXPECT_TRUE(sommets.empty());
}

// The name generator replaces the default numbering, so a failure names the damaged field
// directly.
INSTANTIATE_TEST_SUITE_P(ChaqueChamp, ModeleAbime, ::testing::ValuesIn(CAS_ABIMES),
                         [](const ::testing::TestParamInfo<CasAbime>& info) { return std::string(info.param.nom); });

TEST(ModeleIntact, LeModeleDeReferenceEstAccepte) {
  // The damaged cases above only mean something if the untouched model loads.
  DossierTemporaire dossier;
  ModeleMD2 modele;
  EXPECT_TRUE(modele.ChargeModele(dossier.Ecrire("intact.md2", PetitModele().Octets())));
}

class DessinMD2 : public ContexteGL {
 protected:
  void SetUp() override {
    // The context must exist before anything that may call OpenGL.
    ContexteGL::SetUp();
    // A failed assertion here also keeps the test body from running, so the tests can rely on a
    // loaded model.
    ASSERT_TRUE(m_modele.ChargeModele(m_dossier.Ecrire("petit.md2", m_source.Octets())));
    m_modele.SetEchelle(ECHELLE);
  }
  void TearDown() override { LibererTextures(); }

  std::vector<SommetCapture> Capturer(const std::function<void()>& dessin) {
    return SommetsDe(CapturerGL(CadreObjet(CUBE_ORIGINE), dessin));
  }

  static constexpr float ECHELLE = 0.03f;
  // Expected values are computed from this copy and not read back from m_modele, so a mistake in
  // loading can't hide itself.
  const ModeleTestMD2 m_source = PetitModele();
  DossierTemporaire m_dossier;
  ModeleMD2 m_modele;
};

TEST_F(DessinMD2, AfficheFrameCoinsInversesPositionsEtCoordonnees) {
  for (int frame = 0; frame < 3; ++frame) {
    const std::vector<SommetCapture> sommets = Capturer([&] { m_modele.AfficheFrame(frame); });
    const std::vector<Coin> coins = CoinsDansLOrdre(m_source, true);
    ASSERT_EQ(sommets.size(), coins.size()) << "frame " << frame;
    for (size_t i = 0; i < coins.size(); ++i) {
      const std::string quoi = "frame " + std::to_string(frame) + " corner " + std::to_string(i);
      AttendreProche(sommets[i].position, m_source.Position(frame, coins[i].sommet, ECHELLE), quoi);
      // Texels over the skin size, t not flipped.
      EXPECT_NEAR(sommets[i].texture[0], m_source.coordTexture[2 * coins[i].coordTexture] / 64.0f, PRECISION) << quoi;
      // Coordinates are stored flat as s, t pairs, hence 2c and 2c + 1. The skin is 64 by 32
      // texels: pair 3, which holds (-16, 8), gives -0.25 and 0.25.
      EXPECT_NEAR(sommets[i].texture[1], m_source.coordTexture[2 * coins[i].coordTexture + 1] / 32.0f, PRECISION)
          << quoi;
    }
  }
}

TEST_F(DessinMD2, CoordonneeCompresseeDecompressee) {
  // Vertex 0 of frame 0 is drawn last in the first triangle: (255 x 0.1 - 10) x 0.03 = 0.465.
  const std::vector<SommetCapture> sommets = Capturer([&] { m_modele.AfficheFrame(0); });
  ASSERT_GE(sommets.size(), 3u);
  EXPECT_NEAR(sommets[2].position.x, 0.465f, PRECISION);
  EXPECT_NEAR(sommets[2].position.y, 0.03f, PRECISION);
  EXPECT_NEAR(sommets[2].position.z, 0.21f, PRECISION);
  EXPECT_NEAR(sommets[2].texture[0], 0.0f, PRECISION);
  // The middle corner maps to texel (32, 16): 32 / 64 and 16 / 32 both give 0.5.
  EXPECT_NEAR(sommets[1].texture[0], 0.5f, PRECISION);
  EXPECT_NEAR(sommets[1].texture[1], 0.5f, PRECISION);
}

TEST_F(DessinMD2, AfficheFrameNormalesDeLaTable) {
  const std::vector<Vecteur3D> normales = CapturerNormales(CUBE_ORIGINE, [&] { m_modele.AfficheFrame(0); });
  const std::vector<Coin> coins = CoinsDansLOrdre(m_source, true);
  ASSERT_EQ(normales.size(), coins.size());
  for (size_t i = 0; i < coins.size(); ++i) {
    // The vertex holds only an index, and the table entry must reach OpenGL unchanged, without the
    // model's scale.
    AttendreProche(normales[i], Normale(m_source.frames[0].sommets[coins[i].sommet].normale),
                   "corner " + std::to_string(i));
  }
}

TEST_F(DessinMD2, AfficheFrameLieSaTexture) {
  GLuint textures[2];
  glGenTextures(2, textures);
  // Binds another texture first, so the final query proves that AfficheFrame did the binding.
  glBindTexture(GL_TEXTURE_2D, textures[0]);
  m_modele.m_texture = textures[1];
  m_modele.AfficheFrame(1);
  GLint liee = 0;
  glGetIntegerv(GL_TEXTURE_BINDING_2D, &liee);
  EXPECT_EQ(static_cast<GLuint>(liee), textures[1]);
  glDeleteTextures(2, textures);
}

// Drawing calls whose frame arguments are not frames of the three-frame model.
struct AppelHorsModele {
  const char* nom;
  std::function<void(const ModeleMD2&)> appel;
};

TEST_F(DessinMD2, FrameHorsModeleAucunAppelGL) {
  // The model has frames 0 to 2, so 3 is the first number past the end. For AfficheInterpol each
  // argument is wrong in turn while the other is valid, which shows that both are checked.
  const AppelHorsModele appels[] = {
      {"AfficheFrame(-1)", [](const ModeleMD2& m) { m.AfficheFrame(-1); }},
      {"AfficheFrame(3)", [](const ModeleMD2& m) { m.AfficheFrame(3); }},
      {"AfficheFrame(1000)", [](const ModeleMD2& m) { m.AfficheFrame(1000); }},
      {"AfficheInterpol(-1, 0)", [](const ModeleMD2& m) { m.AfficheInterpol(-1, 0, 0.5f); }},
      {"AfficheInterpol(0, -1)", [](const ModeleMD2& m) { m.AfficheInterpol(0, -1, 0.5f); }},
      {"AfficheInterpol(3, 0)", [](const ModeleMD2& m) { m.AfficheInterpol(3, 0, 0.5f); }},
      {"AfficheInterpol(0, 3)", [](const ModeleMD2& m) { m.AfficheInterpol(0, 3, 0.5f); }},
  };
  GLuint textures[2];
  glGenTextures(2, textures);
  m_modele.m_texture = textures[1];
  for (const AppelHorsModele& a : appels) {
    // Bound again for each case, otherwise a skin bound by one call would make the next cases fail
    // too.
    glBindTexture(GL_TEXTURE_2D, textures[0]);
    EXPECT_TRUE(Capturer([&] { a.appel(m_modele); }).empty()) << a.nom;
    GLint liee = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &liee);
    // Not even the skin is bound.
    EXPECT_EQ(static_cast<GLuint>(liee), textures[0]) << a.nom;
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR)) << a.nom;
  }
  glDeleteTextures(2, textures);
}

TEST_F(DessinMD2, AfficheInterpolExtremitesEtMilieu) {
  const float facteurs[] = {0.0f, 1.0f, 0.5f, 0.25f};
  const std::vector<Coin> coins = CoinsDansLOrdre(m_source, false);
  for (float t : facteurs) {
    // Frames 0 and 2 aren't neighbours: the second frame is the one passed in, not the first plus
    // one. At t = 0.25 a vertex lies a quarter of the way from its place in frame 0 to its place
    // in frame 2.
    const std::vector<SommetCapture> sommets = Capturer([&] { m_modele.AfficheInterpol(0, 2, t); });
    ASSERT_EQ(sommets.size(), coins.size()) << "t " << t;
    for (size_t i = 0; i < coins.size(); ++i) {
      const Vecteur3D attendu =
          Melange(m_source.Position(0, coins[i].sommet, ECHELLE), m_source.Position(2, coins[i].sommet, ECHELLE), t);
      AttendreProche(sommets[i].position, attendu, "t " + std::to_string(t) + " corner " + std::to_string(i));
    }
  }
}

TEST_F(DessinMD2, AfficheInterpolMilieuDesNormalesNonRenormalise) {
  const std::vector<Vecteur3D> normales = CapturerNormales(CUBE_ORIGINE, [&] { m_modele.AfficheInterpol(0, 1, 0.5f); });
  const std::vector<Coin> coins = CoinsDansLOrdre(m_source, false);
  ASSERT_EQ(normales.size(), coins.size());
  for (size_t i = 0; i < coins.size(); ++i) {
    const Vecteur3D attendue = Melange(Normale(m_source.frames[0].sommets[coins[i].sommet].normale),
                                       Normale(m_source.frames[1].sommets[coins[i].sommet].normale), 0.5f);
    AttendreProche(normales[i], attendue, "corner " + std::to_string(i));
  }
  // Vertex 0 blends normals 0 and 10, far apart: the midpoint is clearly shorter than a unit vector.
  const Vecteur3D& n = normales[0];
  EXPECT_LT(n.x * n.x + n.y * n.y + n.z * n.z, 0.95f);
}

TEST_F(DessinMD2, InterpolSurUneFrameEstLaFrameEnSensInverse) {
  for (int frame = 0; frame < 3; ++frame) {
    const std::vector<SommetCapture> fixe = Capturer([&] { m_modele.AfficheFrame(frame); });
    const std::vector<SommetCapture> melange = Capturer([&] { m_modele.AfficheInterpol(frame, frame, 0.0f); });
    ASSERT_EQ(fixe.size(), melange.size());
    for (size_t i = 0; i < fixe.size(); ++i) {
      // For the second triangle, i = 3 gives 3 + 2 - 0 = 5, i = 4 gives 4 and i = 5 gives 3: the
      // outer corners swap and the middle one stays.
      const size_t oppose = (i / 3) * 3 + 2 - i % 3;  // same triangle, mirrored corner
      AttendreProche(melange[i].position, fixe[oppose].position, "frame " + std::to_string(frame));
    }
  }
}

// Animation stepping: the state before, the call, and the state after.
struct PasAnimation {
  // The next frame starts as 9 in the cases below, outside both ranges, so a 9 found afterwards
  // shows that it was not recomputed.
  int courante, suivante;
  float interpolation;
  int debut, fin;
  int couranteApres, suivanteApres;
  float interpolationApres;
};

TEST(AnimationMD2, PasDesFrames) {
  // A current frame below debut or above fin is first set to debut. Then, if the blend is at least
  // 1, it goes back to 0 and the frame advances, with fin counted as outside the range. In 0..4,
  // frame 2 steps to 3, and its successor 4 wraps to 0. The two limits differ on purpose in the
  // table: the clamp lets fin through, the step does not.
  const PasAnimation cas[] = {
      {3, 9, 1.0f, 0, 4, 0, 1, 0.0f},  // the last frame before fin wraps to debut
      {2, 9, 1.0f, 0, 4, 3, 0, 0.0f},  // the next frame after 3 is debut again
      {0, 9, 1.2f, 0, 4, 1, 2, 0.0f},  // a blend past 1 also steps
      {2, 9, 0.5f, 0, 4, 2, 9, 0.5f},  // mid-blend: nothing moves
      {7, 9, 0.5f, 2, 5, 2, 9, 0.5f},  // past fin: back to debut first
      {0, 9, 0.5f, 2, 5, 2, 9, 0.5f},  // before debut: clamped to debut
      {7, 9, 1.0f, 2, 5, 3, 4, 0.0f},  // clamped to 2, then stepped
      {5, 9, 0.0f, 2, 5, 5, 9, 0.0f},  // fin itself is kept until the next step
      {5, 9, 1.0f, 2, 5, 2, 3, 0.0f},  // ... which wraps it
  };
  for (const PasAnimation& c : cas) {
    // No file is loaded: stepping works on the frame numbers alone and doesn't compare them with
    // the model's frame count.
    ModeleMD2 modele;
    modele.m_frameCourante = c.courante;
    modele.m_frameSuivante = c.suivante;
    modele.m_interpolation = c.interpolation;
    modele.Animation(c.debut, c.fin, 0.25f);
    const std::string quoi = "from frame " + std::to_string(c.courante) + " blend " + std::to_string(c.interpolation) +
                             " in " + std::to_string(c.debut) + ".." + std::to_string(c.fin);
    EXPECT_EQ(modele.m_frameCourante, c.couranteApres) << quoi;
    EXPECT_EQ(modele.m_frameSuivante, c.suivanteApres) << quoi;
    EXPECT_FLOAT_EQ(modele.m_interpolation, c.interpolationApres) << quoi;
    // The speed is recorded on every call, even when no frame changes.
    EXPECT_FLOAT_EQ(modele.m_vitesse, 0.25f) << quoi;
  }
}

TEST_F(DessinMD2, AfficheAnimSansInterpolation) {
  m_modele.m_frameCourante = 2;
  // With the second argument false there is no blending: a negative frame number stands for the
  // current frame, and any other picks that frame, as the call with 1 below shows.
  const std::vector<SommetCapture> courante = Capturer([&] { m_modele.AfficheAnim(-1, false, true); });
  const std::vector<SommetCapture> frame2 = Capturer([&] { m_modele.AfficheFrame(2); });
  const std::vector<SommetCapture> choisie = Capturer([&] { m_modele.AfficheAnim(1, false, false); });
  const std::vector<SommetCapture> frame1 = Capturer([&] { m_modele.AfficheFrame(1); });
  ASSERT_EQ(courante.size(), frame2.size());
  ASSERT_EQ(choisie.size(), frame1.size());
  ASSERT_FALSE(frame1.empty());
  for (size_t i = 0; i < frame2.size(); ++i) {
    AttendreProche(courante[i].position, frame2[i].position, "current frame");
    AttendreProche(choisie[i].position, frame1[i].position, "chosen frame");
  }
}

TEST_F(DessinMD2, AfficheAnimInterpoleEtAvanceLeMelange) {
  m_modele.m_frameCourante = 0;
  m_modele.m_frameSuivante = 2;
  m_modele.m_interpolation = 0.25f;
  m_modele.m_vitesse = 0.5f;
  GLint pileAvant = 0;
  glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &pileAvant);
  // With the second argument true, the frame number 1 is ignored and the current and next frames
  // are blended.
  const std::vector<SommetCapture> anim = Capturer([&] { m_modele.AfficheAnim(1, true, false); });
  const std::vector<SommetCapture> attendu = Capturer([&] { m_modele.AfficheInterpol(0, 2, 0.25f); });
  ASSERT_EQ(anim.size(), attendu.size());
  ASSERT_FALSE(anim.empty());
  for (size_t i = 0; i < anim.size(); ++i) AttendreProche(anim[i].position, attendu[i].position, "blend 0.25");
  // The blend is advanced after drawing: the capture shows 0.25, and only then does 0.25 + 0.5 =
  // 0.75 become the value for the next call. AfficheInterpol takes its factor as an argument and
  // leaves the stored one alone.
  EXPECT_FLOAT_EQ(m_modele.m_interpolation, 0.75f);
  GLint pileApres = 0;
  glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &pileApres);
  // Each matrix push must be matched by a pop, or the stack would fill up over repeated draws.
  EXPECT_EQ(pileApres, pileAvant);
}

TEST_F(DessinMD2, ModeleLibereNeDessineRien) {
  m_modele.LibereModele();
  EXPECT_TRUE(Capturer([&] {
                m_modele.AfficheFrame(0);
                m_modele.AfficheInterpol(0, 1, 0.0f);
                // AfficheAnim has to go through the same frame check, since its current frame 0 no
                // longer exists once the model is released.
                m_modele.AfficheAnim(-1, true, false);
              }).empty());
}

TEST_F(DessinMD2, ChargeTexture) {
  m_modele.ChargeTexture(m_dossier.Chemin("absente.png"));
  // A skin that can't be loaded leaves the identifier at 0, which OpenGL never gives to a
  // generated texture.
  EXPECT_EQ(m_modele.m_texture, 0u);
  const std::string chemin = m_dossier.Chemin("peau.png");
  ASSERT_TRUE(EcrirePng(chemin, ImageRayee(8, 8, 255)));
  m_modele.ChargeTexture(chemin);
  EXPECT_NE(m_modele.m_texture, 0u);
  // Stronger than a non-zero name: a generated name counts as a texture only once it has been
  // bound.
  EXPECT_TRUE(glIsTexture(m_modele.m_texture));
}

TEST_F(DessinMD2, DessinAvecModeleDeTailleReelle) {
  // The model also reaches the screen: a frame drawn at scale 1/60 lights pixels.
  m_modele.SetEchelle(1.0f / 60.0f);
  // Drawn outside any capture, with the matrices of the fixture's context, so this covers actual
  // rasterising and not just the vertices sent.
  m_modele.AfficheFrame(1);
  EXPECT_GT(PixelsAllumes(), 0);
}

}  // namespace
