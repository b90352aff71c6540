// The sky dome: its six pictures, seen from inside the level and never from outside, upright and unlit.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "contexte_gl.h"
#include "dossier_temporaire.h"
#include "entetes_gl.h"
#include "images_test.h"
#include "monde_outils.h"
#include "sdlglutils.h"
#include "skydome.h"

#ifndef GL_CLAMP_TO_EDGE
#define GL_CLAMP_TO_EDGE 0x812F
#endif

namespace {

struct Couleur {
  unsigned char r, g, b;
};

// A face of the dome as seen from the level's centre: its picture, its texture member and a view of it
// in which the picture shows upright (up is the picture's top, right its right-hand side).
struct FaceVue {
  const char* nom;
  const char* fichier;
  unsigned int SkyDome::*texture;
  Couleur couleur;  // of its plain picture, distinct for every face
  double direction[3];
  double haut[3];
};

void PrintTo(const FaceVue& face, std::ostream* sortie) { *sortie << face.nom; }

const FaceVue FACES[] = {
    {"Plafond", "ciel_dessus.jpg", &SkyDome::m_textureDessus, {240, 40, 40}, {0, 0, 1}, {0, 1, 0}},
    {"Sol", "sol.jpg", &SkyDome::m_textureSol, {40, 240, 40}, {0, 0, -1}, {0, -1, 0}},
    {"Gauche", "ciel_gauche.jpg", &SkyDome::m_textureGauche, {40, 40, 240}, {1, 0, 0}, {0, 0, 1}},
    {"Droite", "ciel_droite.jpg", &SkyDome::m_textureDroite, {240, 240, 40}, {-1, 0, 0}, {0, 0, 1}},
    {"Devant", "ciel_devant.jpg", &SkyDome::m_textureDevant, {40, 240, 240}, {0, -1, 0}, {0, 0, 1}},
    {"Derriere", "ciel_derriere.jpg", &SkyDome::m_textureDerriere, {240, 40, 240}, {0, 1, 0}, {0, 0, 1}},
};

const double CENTRE[3] = {100.0, 100.0, 100.0};
const char* const DOSSIER_IMAGES = "data/textures/skydome";

// Quarters of the four-colour picture, as an image viewer shows it.
const Couleur HAUT_GAUCHE{230, 30, 30}, HAUT_DROITE{30, 230, 30}, BAS_GAUCHE{30, 30, 230}, BAS_DROITE{230, 230, 30};

class Dome : public ContexteGL {
 protected:
  void TearDown() override { LibererTextures(); }

  // Writes a picture at every face's path in the temporary directory, made by image(face). PNG data
  // under the .jpg names: the decoder goes by the content, and the colours come back exact.
  template <typename Fabrique>
  void EcrireImages(Fabrique image) {
    std::filesystem::create_directories(m_dossier.Chemin(DOSSIER_IMAGES));
    for (const FaceVue& face : FACES) {
      ASSERT_TRUE(EcrirePng(m_dossier.Chemin(std::string(DOSSIER_IMAGES) + "/" + face.fichier), image(face)));
    }
  }

  // Large enough that the texels blended by filtering along the quarter edges stay out of the way.
  static ImageTest ImageQuartiers() {
    const int taille = 256;
    ImageTest image = ImageRayee(taille, taille, 255);
    for (int y = 0; y < taille; ++y) {
      for (int x = 0; x < taille; ++x) {
        const Couleur& c =
            y < taille / 2 ? (x < taille / 2 ? HAUT_GAUCHE : HAUT_DROITE) : (x < taille / 2 ? BAS_GAUCHE : BAS_DROITE);
        image.Fixer(x, y, c.r, c.g, c.b, 255);
      }
    }
    return image;
  }

  // Perspective view from eye along direction, with the given up vector and vertical field, degrees.
  static void Regarder(const double oeil[3], const double direction[3], const double haut[3], double champ) {
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluPerspective(champ, 1.0, 1.0, 1000.0);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    gluLookAt(oeil[0], oeil[1], oeil[2], oeil[0] + direction[0], oeil[1] + direction[1], oeil[2] + direction[2],
              haut[0], haut[1], haut[2]);
  }

  // The game's state while drawing: textures, back faces culled, lighting on (with no light, so that
  // anything drawn lit comes out nearly black).
  static void EtatDuJeu() {
    glEnable(GL_TEXTURE_2D);
    glEnable(GL_CULL_FACE);
    glEnable(GL_LIGHTING);
  }

  static void AttendreCouleur(const Pixel& p, const Couleur& c, const std::string& ou) {
    EXPECT_NEAR(p.r, c.r, 2) << ou;
    EXPECT_NEAR(p.g, c.g, 2) << ou;
    EXPECT_NEAR(p.b, c.b, 2) << ou;
  }

  DossierTemporaire m_dossier;
};

class FaceDuDome : public Dome, public ::testing::WithParamInterface<FaceVue> {};

TEST_F(Dome, ChargeSesSixImages) {
  EcrireImages(
      [](const FaceVue& face) { return ImageUnie(8, 8, face.couleur.r, face.couleur.g, face.couleur.b, 255); });
  DossierCourant ici(m_dossier.Chemin(""));
  const SkyDome dome;
  for (const FaceVue& face : FACES) {
    const unsigned int texture = dome.*face.texture;
    ASSERT_NE(texture, 0u) << face.nom;
    // The shared bilinear texture of its picture: the sky is never shrunk enough to read mipmaps.
    EXPECT_EQ(texture, ChargerTextureBilineaire((std::string(DOSSIER_IMAGES) + "/" + face.fichier).c_str()))
        << face.nom;
    glBindTexture(GL_TEXTURE_2D, texture);
    const std::vector<unsigned char> texels = LireTexels(8, 8);
    AttendreCouleur(Pixel{texels[0], texels[1], texels[2], texels[3]}, face.couleur, face.nom);
  }
}

TEST_P(FaceDuDome, VueDuCentreAvecSaPropreImage) {
  EcrireImages(
      [](const FaceVue& face) { return ImageUnie(8, 8, face.couleur.r, face.couleur.g, face.couleur.b, 255); });
  DossierCourant ici(m_dossier.Chemin(""));
  const SkyDome dome;
  EtatDuJeu();
  Regarder(CENTRE, GetParam().direction, GetParam().haut, 90.0);
  dome.Affiche();
  AttendreCouleur(LirePixel(LARGEUR_TEST / 2, HAUTEUR_TEST / 2), GetParam().couleur, "centre of the view");
  EXPECT_EQ(PixelsAllumes(), LARGEUR_TEST * HAUTEUR_TEST) << "from inside, the dome hides nothing";
}

TEST_P(FaceDuDome, ImageDroiteEtNonRetournee) {
  EcrireImages([](const FaceVue&) { return ImageQuartiers(); });
  DossierCourant ici(m_dossier.Chemin(""));
  const SkyDome dome;
  EtatDuJeu();
  // A narrow view on the walls keeps it within their 40-unit height, 200 units away.
  const bool mur = GetParam().direction[2] == 0.0;
  Regarder(CENTRE, GetParam().direction, GetParam().haut, mur ? 8.0 : 90.0);
  dome.Affiche();
  AttendreCouleur(LirePixel(LARGEUR_TEST / 4, 3 * HAUTEUR_TEST / 4), HAUT_GAUCHE, "top left");
  AttendreCouleur(LirePixel(3 * LARGEUR_TEST / 4, 3 * HAUTEUR_TEST / 4), HAUT_DROITE, "top right");
  AttendreCouleur(LirePixel(LARGEUR_TEST / 4, HAUTEUR_TEST / 4), BAS_GAUCHE, "bottom left");
  AttendreCouleur(LirePixel(3 * LARGEUR_TEST / 4, HAUTEUR_TEST / 4), BAS_DROITE, "bottom right");
}

INSTANTIATE_TEST_SUITE_P(SkyDome, FaceDuDome, ::testing::ValuesIn(FACES),
                         [](const ::testing::TestParamInfo<FaceVue>& info) { return info.param.nom; });

// From outside, the faces whose outer side looks at the camera are not drawn: the view goes through
// them onto the inner side of the faces beyond, as through an open side of the box.
TEST_F(Dome, FacesVuesDeLExterieurNonDessinees) {
  EcrireImages(
      [](const FaceVue& face) { return ImageUnie(8, 8, face.couleur.r, face.couleur.g, face.couleur.b, 255); });
  DossierCourant ici(m_dossier.Chemin(""));
  const SkyDome dome;
  struct VueExterieure {
    const char* nom;
    double oeil[3], direction[3], haut[3];
    const FaceVue& cachee;  // between the camera and the inside, seen from its outer side
    const FaceVue& vue;     // beyond it, seen from inside
  };
  const VueExterieure vues[] = {
      {"above the ceiling", {100, 100, 200}, {0, 0, -1}, {0, 1, 0}, FACES[0], FACES[1]},
      {"beyond the left wall", {600, 100, 100}, {-1, 0, 0}, {0, 0, 1}, FACES[2], FACES[3]},
      {"in front of the front wall", {100, -500, 100}, {0, 1, 0}, {0, 0, 1}, FACES[4], FACES[5]},
  };
  for (const VueExterieure& vue : vues) {
    SCOPED_TRACE(vue.nom);
    glClear(GL_COLOR_BUFFER_BIT);
    EtatDuJeu();
    Regarder(vue.oeil, vue.direction, vue.haut, 90.0);
    dome.Affiche();
    AttendreCouleur(LirePixel(LARGEUR_TEST / 2, HAUTEUR_TEST / 2), vue.vue.couleur, "with culling");
    // The hidden face is drawn after the one beyond: without culling it would cover it.
    glDisable(GL_CULL_FACE);
    dome.Affiche();
    AttendreCouleur(LirePixel(LARGEUR_TEST / 2, HAUTEUR_TEST / 2), vue.cachee.couleur, "without culling");
  }
}

TEST_F(Dome, RallumeLEclairageEtLaisseLaTextureDuMurGauche) {
  EcrireImages(
      [](const FaceVue& face) { return ImageUnie(8, 8, face.couleur.r, face.couleur.g, face.couleur.b, 255); });
  DossierCourant ici(m_dossier.Chemin(""));
  const SkyDome dome;
  for (const FaceVue& face : FACES) {
    glBindTexture(GL_TEXTURE_2D, dome.*face.texture);
    GLint repetition = 0;
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, &repetition);
    ASSERT_EQ(repetition, GL_REPEAT) << "a new texture repeats";
  }
  glDisable(GL_LIGHTING);
  dome.Affiche();
  EXPECT_TRUE(glIsEnabled(GL_LIGHTING));
  GLint liee = 0;
  glGetIntegerv(GL_TEXTURE_BINDING_2D, &liee);
  EXPECT_EQ(static_cast<GLuint>(liee), dome.m_textureGauche);
  for (const FaceVue& face : FACES) {
    glBindTexture(GL_TEXTURE_2D, dome.*face.texture);
    GLint s = 0, t = 0;
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, &s);
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, &t);
    EXPECT_EQ(s, GL_CLAMP_TO_EDGE) << face.nom;
    EXPECT_EQ(t, GL_CLAMP_TO_EDGE) << face.nom;
  }
}

TEST_F(Dome, SansImagesDessineSansTexture) {
  DossierCourant ici(m_dossier.Chemin(""));
  const SkyDome dome;
  for (const FaceVue& face : FACES) EXPECT_EQ(dome.*face.texture, 0u) << face.nom;
  EtatDuJeu();
  Regarder(CENTRE, FACES[2].direction, FACES[2].haut, 90.0);
  dome.Affiche();
  const Pixel p = LirePixel(LARGEUR_TEST / 2, HAUTEUR_TEST / 2);
  EXPECT_EQ(p.r, 255);
  EXPECT_EQ(p.g, 255);
  EXPECT_EQ(p.b, 255);
  GLint liee = -1;
  glGetIntegerv(GL_TEXTURE_BINDING_2D, &liee);
  EXPECT_EQ(liee, 0);
}

}  // namespace
