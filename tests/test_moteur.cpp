// The engine's own arithmetic: the frame-rate meter and the level file chosen for each level number; the
// software renderer drawing in the game's thread; the set-up in steps the browser runs, and its reloads held back.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "ballon.h"
#include "entetes_gl.h"
#include "hud.h"
#include "menu.h"
#include "moteurdejeu.h"
#include "niveau.h"
#include "niveaux_livres.h"
#include "ouverturefenetre.h"
#include "partie_test.h"
#include "skydome.h"

namespace {

TEST_F(PartieTest, LeCompteurDImagesFermeSaFenetreApresPlusDe250Ms) {
  Jouer(Rangee(0, 1) + DepartSurLeDessus(0, 0, 1), "0 end\n");
  MoteurDeJeu& moteur = Moteur();
  moteur.m_debutMesure = 0;
  moteur.m_nbImages = 0;
  moteur.m_fps = 0;
  EXPECT_EQ(moteur.GetFPS(1000), 0u);  // opens the window: the first frame counts
  for (Uint32 t = 1010; t <= 1250; t += 10) EXPECT_EQ(moteur.GetFPS(t), 0u) << t;  // 250 ms: still open
  EXPECT_EQ(moteur.m_nbImages, 26u);
  // 26 frames in 251 ms: 103.58 frames per second, truncated; the closing frame is not counted.
  EXPECT_EQ(moteur.GetFPS(1251), 103u);
  EXPECT_EQ(moteur.m_debutMesure, 0u);
  EXPECT_EQ(moteur.GetFPS(1300), 103u);  // opens the next window, keeps showing the last figure
  EXPECT_EQ(moteur.m_debutMesure, 1300u);
  EXPECT_EQ(moteur.m_nbImages, 1u);
}

TEST_F(PartieTest, LeRechargementRemetLeCompteurAZero) {
  Jouer(Rangee(0, 1) + DepartSurLeDessus(0, 0, 1), "0 end\n");
  MoteurDeJeu& moteur = Moteur();
  moteur.GetFPS(5000);
  moteur.GetFPS(5300);
  ASSERT_NE(moteur.m_fps, 0u);
  moteur.Recharge();
  EXPECT_EQ(moteur.m_fps, 0u);
  EXPECT_EQ(moteur.m_nbImages, 0u);
  EXPECT_EQ(moteur.m_debutMesure, 0u);
}

TEST_F(PartieTest, ChaqueNumeroDeNiveauASonFichier) {
  Jouer(Rangee(0, 1) + DepartSurLeDessus(0, 0, 1), "0 end\n");
  MoteurDeJeu& moteur = Moteur();
  moteur.m_fichierImpose.clear();
  for (Uint32 n = 1; n <= NOMBRE_NIVEAUX; ++n) {
    moteur.m_niveauCourant = n;
    EXPECT_EQ(moteur.ChoisirFichierNiveau(), FICHIERS_NIVEAUX_LIVRES[n - 1]);
    EXPECT_EQ(moteur.m_niveauCourant, n);
  }
  for (Uint32 n : {0u, 7u, 1000u}) {
    moteur.m_niveauCourant = n;
    EXPECT_EQ(moteur.ChoisirFichierNiveau(), "data/niveaux/niveau1.lvl");
    EXPECT_EQ(moteur.m_niveauCourant, 1u);
  }
}

// Threads of this process whose name starts with the prefix.
int FilsNommes(const std::string& prefixe) {
  int nombre = 0;
  for (const auto& fil : std::filesystem::directory_iterator("/proc/self/task")) {
    std::ifstream fichier(fil.path() / "comm");
    std::string nom;
    std::getline(fichier, nom);
    if (nom.rfind(prefixe, 0) == 0) ++nombre;
  }
  return nombre;
}

// Mesa's software renderer draws a frame on as many threads of its own as LP_NUM_THREADS says: none, unless
// the player chose a count before the game started.
TEST_F(PartieTest, LeRenduLogicielDessineDansLeFilDuJeu) {
  Jouer(Rangee(0, 1) + DepartSurLeDessus(0, 0, 1), "0 press return\n100 end\n");
  const char* rendu = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  ASSERT_NE(rendu, nullptr);
  if (std::strstr(rendu, "llvmpipe") == nullptr) GTEST_SKIP() << "pas le rendu logiciel de Mesa : " << rendu;
  const char* nombre = std::getenv("LP_NUM_THREADS");
  ASSERT_NE(nombre, nullptr);
  EXPECT_EQ(FilsNommes("llvmpipe-"), std::atoi(nombre));
}

// What a set-up leaves, to compare two engines: running, the menu, the ball's start, the HUD's keys, the
// sky's textures and the level's objects.
std::string EtatInitial(const MoteurDeJeu& m) {
  const Vecteur3D* p = m.m_ballon->GetPosition();
  const SkyDome& ciel = *m.m_skyDome;
  std::ostringstream texte;
  texte << m.m_actif << m.m_menu->m_visible << " balle " << p->x << ' ' << p->y << ' ' << p->z << " clés "
        << m.m_hud->m_clesPrises << '/' << m.m_niveau->GetNombreCles() << " ciel " << ciel.m_textureDessus << ' '
        << ciel.m_textureDevant << ' ' << ciel.m_textureGauche << ' ' << ciel.m_textureDroite << ' '
        << ciel.m_textureDerriere << ' ' << ciel.m_textureSol << " objets " << (m.m_pieges != nullptr)
        << (m.m_sorties != nullptr) << (m.m_cles != nullptr) << (m.m_diamants != nullptr) << (m.m_clavier != nullptr)
        << (m.m_etincelles != nullptr);
  return texte.str();
}

// The browser sets the game up one step per frame: not ready before the last step, and then the same engine
// as a set-up in one go, with every one of the sky's pictures loaded.
TEST(InitialisationEnEtapes, AboutitAuMemeMoteurQuEnUneFois) {
  const int etapes = MoteurDeJeu::NombreEtapesInitialisation();
  auto enEtapes = std::make_unique<MoteurDeJeu>(1, "", false);
  EXPECT_FALSE(enEtapes->m_actif);
  for (int faites = 1; faites < etapes; ++faites) {
    ASSERT_FALSE(enEtapes->PoursuivreInitialisation()) << faites;
    EXPECT_EQ(enEtapes->EtapesInitialisationFaites(), faites);
    EXPECT_FALSE(enEtapes->m_actif) << faites;
  }
  ASSERT_TRUE(enEtapes->PoursuivreInitialisation());
  EXPECT_TRUE(enEtapes->PoursuivreInitialisation());  // done: nothing more to do
  EXPECT_EQ(enEtapes->EtapesInitialisationFaites(), etapes);
  const std::string etat = EtatInitial(*enEtapes);
  EXPECT_EQ(etat.find(" 0 "), std::string::npos) << "une image du ciel manque : " << etat;
  enEtapes.reset();
  MoteurDeJeu enUneFois(1, "");
  EXPECT_EQ(etat, EtatInitial(enUneFois));
}

TEST(DessinLogiciel, UnNombreDeFilsChoisiEstGarde) {
  const char* avant = std::getenv("LP_NUM_THREADS");
  const std::string ancien = avant != nullptr ? avant : "";
  setenv("LP_NUM_THREADS", "3", 1);
  DessinLogicielSansFils();
  EXPECT_STREQ(std::getenv("LP_NUM_THREADS"), "3");
  if (avant != nullptr) {
    setenv("LP_NUM_THREADS", ancien.c_str(), 1);
  } else {
    unsetenv("LP_NUM_THREADS");
  }
}

}  // namespace

// The browser holds a reload back while the files of the level to come are still downloading: the level in
// play stays as it is, and once the files are in the engine is set up again in steps, on the level asked.
struct RechargeRetenue : ::testing::Test {
  static Uint32 s_niveauDemande;  // the level number the hook was asked about, 0 before
  static bool s_retenir;
  static bool Retenir(MoteurDeJeu& moteur) {
    s_niveauDemande = moteur.m_niveauCourant;
    return s_retenir;
  }
  void SetUp() override {
    s_niveauDemande = 0;
    MoteurDeJeu::s_rechargeRetenue = Retenir;
  }
  void TearDown() override { MoteurDeJeu::s_rechargeRetenue = nullptr; }
};
Uint32 RechargeRetenue::s_niveauDemande = 0;
bool RechargeRetenue::s_retenir = false;

TEST_F(RechargeRetenue, LaisseLeNiveauPuisRepartEnEtapesSurLeNiveauDemande) {
  MoteurDeJeu moteur(1, "");
  ASSERT_EQ(moteur.m_niveau->GetNombrePieges(), 0u);
  s_retenir = true;
  moteur.m_niveauCourant = 5;
  moteur.Recharge();
  EXPECT_EQ(s_niveauDemande, 5u);
  EXPECT_EQ(moteur.m_niveau->GetNombrePieges(), 0u) << "held back, the level in play stays";
  EXPECT_TRUE(moteur.m_actif);
  EXPECT_EQ(moteur.EtapesInitialisationFaites(), MoteurDeJeu::NombreEtapesInitialisation());

  moteur.RepartirEnEtapes();
  EXPECT_EQ(moteur.EtapesInitialisationFaites(), 0);
  EXPECT_EQ(moteur.m_niveau, nullptr);
  while (!moteur.PoursuivreInitialisation()) {
  }
  EXPECT_EQ(moteur.m_niveau->GetNombrePieges(), 10u);  // level 5's traps
  EXPECT_NE(moteur.m_pieges, nullptr);
  EXPECT_TRUE(moteur.m_actif);
}

TEST_F(RechargeRetenue, UneRechargeNonRetenueSeFaitDansLAppel) {
  MoteurDeJeu moteur(5, "");
  s_retenir = false;
  moteur.m_niveauCourant = 1;
  moteur.Recharge();
  EXPECT_EQ(s_niveauDemande, 1u);
  EXPECT_EQ(moteur.m_niveau->GetNombrePieges(), 0u);
  EXPECT_TRUE(moteur.m_menu->m_visible);  // level 1 opens on the menu
  EXPECT_EQ(moteur.EtapesInitialisationFaites(), MoteurDeJeu::NombreEtapesInitialisation());
}
