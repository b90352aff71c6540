// Whole games on small levels: traps, keys, exits, the countdown, the menu and the engine's own keys.
#include <gtest/gtest.h>

#include <vector>

#include "ballon.h"
#include "camera.h"
#include "clavier.h"
#include "hud.h"
#include "menu.h"
#include "moteurdejeu.h"
#include "moteursonore.h"
#include "partie_test.h"

namespace {

const std::string RANGEE = RangeeDeBoites(0, 5) + "1 5 1 0 0 0 0\n" + DepartSurLeDessus(0, 0, 1);

TEST_F(PartieTest, LePiegeCreveLeBallon) {
  const EtatFinal etat = Jouer(RANGEE + "9 2 0 1 0 0 -1\n", "0 press return\n100 down up\n450 up up\n2000 end\n");
  EXPECT_EQ(etat.causeFin, FIN_CREVE);
  EXPECT_TRUE(Moteur().m_ballon->m_creve);
  EXPECT_EQ(Joues(SON_CREVE), 1);
}

TEST_F(PartieTest, SauterParDessusLePiegeSansMal) {
  const EtatFinal etat =
      Jouer(RANGEE + "9 2 0 1 0 0 -1\n", "0 press return\n100 press up\n400 press space\n400 down up\n700 up up\n2000 end\n");
  EXPECT_EQ(etat.causeFin, FIN_AUCUNE);
  AttendrePosition(etat, 103, 100, 101);
}

TEST_F(PartieTest, AtterrirSurLePiegeLeCreve) {
  // The jump starts on the cell before the trap and ends on it: harmless in the air, fatal on landing.
  const EtatFinal etat = Jouer(RANGEE + "9 2 0 1 0 0 -1\n", "0 press return\n100 press up\n400 press space\n400 press up\n2000 end\n");
  AttendrePosition(etat, 102, 100, 101);
  EXPECT_EQ(etat.causeFin, FIN_CREVE);
}

TEST_F(PartieTest, UnPiegeSurUneAutreFaceNeFaitRien) {
  const EtatFinal etat = Jouer(RANGEE + "9 2 0 1 0 1 0\n", "0 press return\n100 down up\n450 up up\n2000 end\n");
  EXPECT_EQ(etat.causeFin, FIN_AUCUNE);
  AttendrePosition(etat, 103, 100, 101);
}

TEST_F(PartieTest, LaDerniereCleOuvreChaqueSortie) {
  const std::string niveau = RANGEE + "6 1 0 1 0 0 -1\n6 2 0 1 0 0 -1\n5 4 0 1 0 0 -1\n5 5 0 1 0 0 -1\n";
  const EtatFinal etat = Jouer(niveau, "0 press return\n100 down up\n450 up up\n1500 end\n");
  EXPECT_EQ(etat.nbClesPrises, 2);
  EXPECT_EQ(Moteur().m_hud->m_clesPrises, 2);
  EXPECT_EQ(Moteur().m_hud->m_nombreCles, 2);
  const std::vector<int> attendus = {SON_DEPART_NIVEAU, SON_CLE, SON_CLE, SON_OUVERTURE_SORTIE, SON_OUVERTURE_SORTIE};
  EXPECT_EQ(m_sons, attendus);
  EXPECT_FALSE(etat.gagne);
}

TEST_F(PartieTest, DeuxSortiesOuvertesGagnentUneSeuleFois) {
  const std::string niveau = RANGEE + "6 1 0 1 0 0 -1\n5 2 0 1 0 0 -1\n5 4 0 1 0 0 -1\n";
  const EtatFinal etat = Jouer(niveau, "0 press return\n100 press up\n400 press up\n1500 end\n", 3);
  EXPECT_TRUE(etat.gagne);
  EXPECT_EQ(etat.niveauCourant, 4u);
  EXPECT_EQ(Joues(SON_FIN_NIVEAU), 1);
  EXPECT_GT(Moteur().m_ballon->m_fondu, 0.0f);
  const float restant = etat.tempsRestant;
  EXPECT_GT(restant, 0.9f);
  EXPECT_LT(restant, 1.0f);
}

TEST_F(PartieTest, UneSortieFermeeNeFaitRienPuisGagneUneFoisOuverte) {
  const std::string niveau = RANGEE + "5 1 0 1 0 0 -1\n6 2 0 1 0 0 -1\n";
  // Roll over the closed exit to the key, turn round, and come back to the exit.
  const EtatFinal etat = Jouer(niveau,
                               "0 press return\n100 press up\n400 press up\n800 press left\n1300 press left\n"
                               "1800 press up\n2500 end\n");
  EXPECT_TRUE(etat.gagne);
  AttendrePosition(etat, 101, 100, 101);
  EXPECT_EQ(etat.niveauCourant, 3u);
}

TEST_F(PartieTest, UnNiveauSansCleNeSOuvreJamais) {
  const EtatFinal etat = Jouer(RANGEE + "5 1 0 1 0 0 -1\n", "0 press return\n100 press up\n1500 end\n");
  AttendrePosition(etat, 101, 100, 101);
  EXPECT_FALSE(etat.gagne);
}

TEST_F(PartieTest, LaVictoirePasseAuNiveauSuivant) {
  const std::string niveau = RANGEE + "6 1 0 1 0 0 -1\n5 2 0 1 0 0 -1\n";
  const EtatFinal etat = Jouer(niveau, "0 press return\n100 down up\n300 up up\n2500 press return\n2600 end\n", 4);
  EXPECT_FALSE(etat.gagne);
  EXPECT_EQ(etat.niveauCourant, 5u);
  EXPECT_EQ(etat.nbClesPrises, 0);
  AttendrePosition(etat, 100, 100, 101);
  EXPECT_FALSE(etat.menu);
}

TEST_F(PartieTest, ApresLeSixiemeNiveauRetourAuPremierAvecLeMenu) {
  const std::string niveau = RANGEE + "6 1 0 1 0 0 -1\n5 2 0 1 0 0 -1\n";
  const EtatFinal etat = Jouer(niveau, "0 press return\n100 down up\n300 up up\n2500 press return\n2600 end\n", 6);
  EXPECT_EQ(etat.niveauCourant, 1u);
  EXPECT_TRUE(etat.menu);
}

TEST_F(PartieTest, LeTempsEcouleRemplaceUnePerteAnterieure) {
  // Over void at the start: a fatal fall at once, then the countdown (started by the confirm key) runs out.
  // Frames of 100 ms: only the countdown matters here.
  EtatFinal etat = Jouer(DepartSurLeDessus(0, 0, 1), "0 press return\n29000 end\n", 2, 100);
  EXPECT_EQ(etat.causeFin, FIN_CHUTE);
  etat = Jouer(DepartSurLeDessus(0, 0, 1), "0 press return\n30100 end\n", 2, 100);
  EXPECT_EQ(etat.causeFin, FIN_TEMPS);
}

TEST_F(PartieTest, LeCompteARebourNePartQuAvecLaTouche) {
  EtatFinal etat = Jouer(RANGEE, "40000 end\n", 2, 100);
  EXPECT_EQ(etat.causeFin, FIN_AUCUNE);
  EXPECT_FLOAT_EQ(etat.tempsRestant, 1.0f);
  // A second fly-over started with s and ended with return does not restart the countdown.
  etat = Jouer(RANGEE, "0 press return\n1000 press s\n3000 press return\n15000 end\n", 2, 50);
  EXPECT_NEAR(etat.tempsRestant, 0.5f, 0.01f);
}

TEST_F(PartieTest, LeMenuBloqueLeBallonMaisPasLeJeu) {
  const EtatFinal etat = Jouer(RANGEE, "100 down up\n1000 up up\n1500 end\n", 1);
  EXPECT_TRUE(etat.menu);
  AttendrePosition(etat, 100, 100, 101);
  // Cursor up moved the selection from "Jouer" to "Quitter".
  EXPECT_EQ(Moteur().m_menu->m_selection, 2);
}

struct CasMenu {
  const char* nom;
  const char* script;
  bool menu;
  bool actif;
  int selection;
};

void PrintTo(const CasMenu& cas, std::ostream* flux) { *flux << cas.nom; }

class EntreesDuMenu : public PartieTest, public testing::WithParamInterface<CasMenu> {};

TEST_P(EntreesDuMenu, AgissentSurLaPartie) {
  const CasMenu& cas = GetParam();
  const EtatFinal etat = Jouer(RANGEE, cas.script, 1);
  EXPECT_EQ(etat.menu, cas.menu);
  EXPECT_EQ(etat.actif, cas.actif);
  EXPECT_EQ(Moteur().m_menu->m_selection, cas.selection);
}

INSTANTIATE_TEST_SUITE_P(Partie, EntreesDuMenu,
                         testing::Values(CasMenu{"Jouer ferme le menu", "100 press return\n500 end\n", false, true, 0},
                                         CasMenu{"Options puis Retour", "100 press down\n200 press return\n300 press return\n500 end\n",
                                                 true, true, 0},
                                         CasMenu{"Options montre Retour", "100 press down\n200 press return\n500 end\n", true,
                                                 true, 3},
                                         CasMenu{"Charger ne fait rien", "100 press down\n200 press down\n300 press return\n500 end\n",
                                                 true, true, 4},
                                         CasMenu{"Sauvegarder ne fait rien",
                                                 "100 press up\n200 press up\n300 press return\n500 end\n", true, true, 5},
                                         CasMenu{"Quitter arrete la partie", "100 press up\n200 press return\n500 end\n", true,
                                                 false, 2}));

TEST_F(PartieTest, LaToucheDeConfirmationOuvreLeMenuEnJeu) {
  const EtatFinal etat = Jouer(RANGEE, "0 press return\n500 press return\n700 press up\n1000 end\n");
  EXPECT_TRUE(etat.menu);
  AttendrePosition(etat, 100, 100, 101);
}

TEST_F(PartieTest, RecommencerRemetLeNiveauAZero) {
  const std::string niveau = RANGEE + "6 1 0 1 0 0 -1\n";
  const EtatFinal etat = Jouer(niveau, "0 press return\n100 press up\n500 press escape\n800 end\n", 3);
  AttendrePosition(etat, 100, 100, 101);
  EXPECT_EQ(etat.nbClesPrises, 0);
  EXPECT_EQ(etat.niveauCourant, 3u);
  EXPECT_FLOAT_EQ(etat.tempsRestant, 1.0f);
  EXPECT_NE(Moteur().m_camera->EstEnSurvol(), 0);
}

TEST_F(PartieTest, QuitterFinitApresLaPasse) {
  const EtatFinal etat = Jouer(RANGEE, "0 press return\n100 press x\n100 press up\n5000 end\n");
  EXPECT_FALSE(etat.actif);
  EXPECT_EQ(etat.ms, 100u);
  // The rest of the pass still ran: the forward press after the quit key started a step.
  EXPECT_TRUE(Moteur().m_ballon->m_enAvance);
}

TEST_F(PartieTest, LaMusiqueSeBasculeEtSArreteAuRechargement) {
  Jouer(RANGEE, "0 press return\n100 press m\n300 end\n");
  EXPECT_TRUE(Moteur().m_son->m_musiqueJouee);
  Jouer(RANGEE, "0 press return\n100 press m\n200 press m\n300 end\n");
  EXPECT_FALSE(Moteur().m_son->m_musiqueJouee);
  Jouer(RANGEE, "0 press return\n100 press m\n200 press escape\n300 end\n");
  EXPECT_FALSE(Moteur().m_son->m_musiqueJouee);
}

TEST_F(PartieTest, UnNumeroDeNiveauInconnuRevientAuPremier) {
  for (Uint32 numero : {0u, 7u, 42u}) {
    const EtatFinal etat = Jouer(RANGEE, "100 end\n", numero);
    EXPECT_EQ(etat.niveauCourant, 1u);
    EXPECT_TRUE(etat.menu);
  }
}

}  // namespace
