// Every drawable leaves the GL state as the 3D scene set it: the matrices and their stacks, the switches
// the next object of the frame relies on, and the current colour.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>

#include "capture_overlay.h"
#include "contexte_gl.h"
#include "dossier_de_jeu.h"
#include "entetes_gl.h"
#include "etincelles.h"
#include "horloge.h"
#include "hud.h"
#include "menu.h"
#include "objets_md2.h"
#include "piege.h"
#include "sdlglutils.h"
#include "sortie.h"
#include "texte.h"

namespace {

const Vecteur3D CENTRE(103, 100, 101);
const Vecteur3D BAS(0, 0, -1);

struct Dessinable {
  const char* nom;
  // Builds the object in the test's game folder, with its state at a moment it draws something, and draws it
  // as the frame does.
  std::function<void(const DossierDeJeu& jeu)> dessiner;
  // False for the exits: they leave their last petal's colour, and what the frame draws after them sets its own.
  bool rendLaCouleur = true;
};

void PrintTo(const Dessinable& d, std::ostream* flux) { *flux << d.nom; }

// The turned objects face a camera whose inverse is a quarter turn about x.
void TournerVersLaCamera(Quaternion* camera) { camera->EulerToQuat(-90, 0, 0); }

const Dessinable DESSINABLES[] = {
    {"Hud",
     [](const DossierDeJeu&) {
       Hud hud;
       hud.SetCles(1, 3);
       hud.SetScore(42);
       hud.Maj(0.5f);
       hud.Affiche();
     }},
    {"Menu",
     [](const DossierDeJeu&) {
       Texte texte;
       const Menu menu(&texte);
       menu.Affiche();
     }},
    {"Texte", [](const DossierDeJeu&) { Texte().Ecrire("a1 b", true, 0, 1.0f, 96); }},
    {"Sortie",
     [](const DossierDeJeu&) {
       Sortie sortie;
       sortie.SetPosition(&CENTRE);
       sortie.SetPesenteur(&BAS);
       Quaternion camera;
       TournerVersLaCamera(&camera);
       sortie.SetQuaternion(&camera);
       sortie.Ouvrir();
       // The frame keeps the exit's turn to itself.
       glPushMatrix();
       sortie.Affiche();
       glPopMatrix();
     },
     false},
    {"Etincelles",
     [](const DossierDeJeu&) {
       Etincelles etincelles;
       etincelles.Allume(&CENTRE, &BAS, 1000);
       etincelles.SetPosition(&CENTRE);
       etincelles.Maj(1250, &BAS);
       Quaternion camera;
       TournerVersLaCamera(&camera);
       etincelles.SetQuaternion(&camera);
       etincelles.Affiche();
     }},
    {"Piege",
     [](const DossierDeJeu& jeu) {
       jeu.Ecrire("data/modeles/piege_anim.md2", objets::PetitModele().Octets());
       Piege piege;
       piege.SetPosition(&CENTRE);
       piege.SetPesenteur(&BAS);
       piege.Affiche();
     }},
};

// The switches as the game's window set-up leaves them for the scene.
struct Interrupteur {
  GLenum capacite;
  bool allume;
};
const Interrupteur SCENE[] = {{GL_LIGHTING, true},  {GL_DEPTH_TEST, true}, {GL_TEXTURE_2D, true},
                              {GL_CULL_FACE, true}, {GL_BLEND, false},     {GL_ALPHA_TEST, false}};

class EtatGL : public ContexteGL, public ::testing::WithParamInterface<Dessinable> {
 protected:
  void SetUp() override {
    ContexteGL::SetUp();
    SimulerTicks(0);
    for (const Interrupteur& i : SCENE) i.allume ? glEnable(i.capacite) : glDisable(i.capacite);
    glCullFace(GL_BACK);
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    PoserMatricesDeScene();
  }
  void TearDown() override {
    for (const Interrupteur& i : SCENE) glDisable(i.capacite);
    LibererTextures();
    TicksReels();
  }
  DossierDeJeu m_jeu;
};

TEST_P(EtatGL, LeDessinRendLEtatDeLaScene) {
  const EtatMatrices avant = LireEtatMatrices();
  GetParam().dessiner(m_jeu);
  ComparerEtatsMatrices(avant, LireEtatMatrices());
  for (const Interrupteur& i : SCENE) EXPECT_EQ(glIsEnabled(i.capacite) == GL_TRUE, i.allume) << std::hex << i.capacite;
  GLint face = 0;
  glGetIntegerv(GL_CULL_FACE_MODE, &face);
  EXPECT_EQ(face, GL_BACK);
  GLfloat couleur[4];
  glGetFloatv(GL_CURRENT_COLOR, couleur);
  if (GetParam().rendLaCouleur) {
    for (GLfloat composante : couleur) EXPECT_FLOAT_EQ(composante, 1.0f);
  }
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

INSTANTIATE_TEST_SUITE_P(Dessinables, EtatGL, ::testing::ValuesIn(DESSINABLES),
                         [](const ::testing::TestParamInfo<Dessinable>& info) { return info.param.nom; });

}  // namespace
