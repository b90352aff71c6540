// Tests of the frame loop's one pass: which events close the window, what a close request leaves in SDL's
// queue, and the replay's pass that leaves the window's events aside.
#include <gtest/gtest.h>

#include <memory>

#include "boucledejeu.h"
#include "horloge.h"
#include "moteurdejeu.h"
#include "rejeu.h"

namespace {

SDL_Event ToucheAvec(SDLKey touche, SDLMod modificateurs, bool appui) {
  SDL_Event evenement = EvenementTouche(touche, appui);
  evenement.key.keysym.mod = modificateurs;
  return evenement;
}

SDL_Event Fermeture() {
  SDL_Event evenement = {};
  evenement.type = SDL_QUIT;
  return evenement;
}

struct CasFermeture {
  const char* nom;
  SDL_Event evenement;
  bool ferme;
};

// Names the case in the test's output instead of its bytes.
void PrintTo(const CasFermeture& cas, std::ostream* flux) { *flux << cas.nom; }

class FermetureTest : public ::testing::TestWithParam<CasFermeture> {};

TEST_P(FermetureTest, SeulsLeBoutonDeLaFenetreEtAltF4Ferment) {
  EXPECT_EQ(BoucleDeJeu::DemandeLaFermeture(GetParam().evenement), GetParam().ferme);
}

INSTANTIATE_TEST_SUITE_P(
    Evenements, FermetureTest,
    ::testing::Values(CasFermeture{"BoutonDeLaFenetre", Fermeture(), true},
                      CasFermeture{"AltGaucheF4", ToucheAvec(SDLK_F4, KMOD_LALT, true), true},
                      CasFermeture{"AltDroiteF4", ToucheAvec(SDLK_F4, KMOD_RALT, true), true},
                      CasFermeture{"AltF4AvecMajuscule", ToucheAvec(SDLK_F4, SDLMod(KMOD_LALT | KMOD_LSHIFT), true),
                                   true},
                      CasFermeture{"F4Seule", ToucheAvec(SDLK_F4, KMOD_NONE, true), false},
                      CasFermeture{"CtrlF4", ToucheAvec(SDLK_F4, KMOD_LCTRL, true), false},
                      CasFermeture{"AltF5", ToucheAvec(SDLK_F5, KMOD_LALT, true), false},
                      CasFermeture{"AltF4Relachee", ToucheAvec(SDLK_F4, KMOD_LALT, false), false},
                      CasFermeture{"ToucheQuitter", ToucheAvec(SDLK_x, KMOD_NONE, true), false}),
    [](const ::testing::TestParamInfo<CasFermeture>& info) { return std::string(info.param.nom); });

// The real engine on level 2 (no menu) at simulated time, SDL's queue emptied before each test.
class PasseTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SimulerTicks(1000);
    m_moteur.reset(new MoteurDeJeu(2, ""));
    SDL_Event reste;
    while (SDL_PollEvent(&reste)) {
    }
  }
  void TearDown() override {
    m_moteur.reset();
    TicksReels();
  }
  // The frame-rate meter notes the tick count of the first frame after the set-up, 0 before it.
  bool ImageJouee() const { return m_moteur->m_debutMesure != 0; }
  static void Mettre(SDL_Event evenement) { ASSERT_EQ(SDL_PushEvent(&evenement), 0); }
  static int EnAttente() { return SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_ALLEVENTS); }

  std::unique_ptr<MoteurDeJeu> m_moteur;
};

TEST_F(PasseTest, UnePasseRouteLesTouchesPuisJoueUneImage) {
  BoucleDeJeu boucle(*m_moteur, BoucleDeJeu::TOUTES_LES_ENTREES);
  Mettre(EvenementTouche(SDLK_x, true));
  EXPECT_TRUE(boucle.Passe());
  EXPECT_TRUE(ImageJouee());
  EXPECT_EQ(EnAttente(), 0);
  // The quit key reached the engine, whose frame stopped it: the next pass plays nothing.
  EXPECT_FALSE(m_moteur->m_actif);
  m_moteur->m_debutMesure = 0;
  EXPECT_FALSE(boucle.Passe());
  EXPECT_FALSE(ImageJouee());
}

// Alt+F4 as the close button: the pass ends with no frame, the engine never hears the key, and what came
// after it stays in the queue.
TEST_F(PasseTest, UneDemandeDeFermetureArreteLaPasseSansImage) {
  for (const SDL_Event& fermeture : {Fermeture(), ToucheAvec(SDLK_F4, KMOD_LALT, true)}) {
    BoucleDeJeu boucle(*m_moteur, BoucleDeJeu::TOUTES_LES_ENTREES);
    Mettre(fermeture);
    Mettre(EvenementTouche(SDLK_x, true));
    EXPECT_FALSE(boucle.Passe());
    EXPECT_TRUE(boucle.FermetureDemandee());
    EXPECT_FALSE(boucle.EnCours());
    EXPECT_FALSE(ImageJouee());
    EXPECT_TRUE(m_moteur->m_actif);
    EXPECT_EQ(EnAttente(), 1);
    SDL_Event reste;
    while (SDL_PollEvent(&reste)) {
    }
  }
}

// The replay's and the benchmark's pass: the script stands for the keyboard, so the window's events, its
// close button included, are taken from the queue and dropped.
TEST_F(PasseTest, LaPasseAuxManettesSeulesLaisseLesEvenementsDeLaFenetre) {
  BoucleDeJeu boucle(*m_moteur, BoucleDeJeu::MANETTES_SEULES);
  Mettre(Fermeture());
  Mettre(EvenementTouche(SDLK_x, true));
  boucle.RouterLesEvenements();
  EXPECT_FALSE(boucle.FermetureDemandee());
  EXPECT_EQ(EnAttente(), 0);
  boucle.Image(LireTicks());
  EXPECT_TRUE(ImageJouee());
  EXPECT_TRUE(m_moteur->m_actif);
}

}  // namespace
