// Whole games on small levels: traps, keys, exits, the countdown, the menu and the engine's own keys.
#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "ballon.h"
#include "camera.h"
#include "chrono.h"
#include "clavier.h"
#include "cle.h"
#include "etincelles.h"
#include "hud.h"
#include "menu.h"
#include "moteurdejeu.h"
#include "moteursonore.h"
#include "partie_test.h"
#include "parties_moteur.h"

namespace {

// How many times the output gave each report of a cell outside the grid.
std::map<std::string, int> SignalementsHorsGrille(const std::string& sortie) {
  std::map<std::string, int> nombres;
  std::istringstream lignes(sortie);
  for (std::string ligne; std::getline(lignes, ligne);) {
    if (ligne.rfind("invalide grille ", 0) == 0) ++nombres[ligne];
  }
  return nombres;
}

// The ball rests on the grid's last cell along x, facing out of it: ten seconds of frames and key presses
// probe cells outside the grid again and again, and each is reported once.
TEST_F(PartieTest, AuBordDeLaGrilleChaqueCaseDehorsSignaleeUneFois) {
  testing::internal::CaptureStdout();
  Jouer(RangeeDeBoites(97, 99) + DepartSurLeDessus(99, 0, 1),
        "0 press return\n1000 press up\n3000 press space\n5000 press up\n10000 end\n", 2, 10);
  const std::map<std::string, int> signalements = SignalementsHorsGrille(testing::internal::GetCapturedStdout());
  ASSERT_FALSE(signalements.empty());
  for (const auto& [ligne, nombre] : signalements) EXPECT_EQ(nombre, 1) << ligne;
}

TEST_F(PartieTest, LePiegeCreveLeBallon) {
  const EtatFinal etat = JouerPartie("le piege creve le ballon");
  EXPECT_EQ(etat.causeFin, FIN_CREVE);
  EXPECT_TRUE(Moteur().m_ballon->m_creve);
  EXPECT_EQ(Joues(SON_CREVE), 1);
  EXPECT_NE(Moteur().m_camera->EstEnSurvol(), 0);  // the level over, the camera flies over it
}

TEST_F(PartieTest, SauterParDessusLePiegeSansMal) {
  const EtatFinal etat = JouerPartie("sauter par-dessus le piege");
  EXPECT_EQ(etat.causeFin, FIN_AUCUNE);
  AttendrePosition(etat, 103, 100, 101);
}

TEST_F(PartieTest, AtterrirSurLePiegeLeCreve) {
  // The jump starts on the cell before the trap and ends on it: harmless in the air, fatal on landing.
  const EtatFinal etat = JouerPartie("atterrir sur le piege");
  AttendrePosition(etat, 102, 100, 101);
  EXPECT_EQ(etat.causeFin, FIN_CREVE);
}

TEST_F(PartieTest, UnPiegeSurUneAutreFaceNeFaitRien) {
  const EtatFinal etat = JouerPartie("un piege sur une autre face");
  EXPECT_EQ(etat.causeFin, FIN_AUCUNE);
  AttendrePosition(etat, 103, 100, 101);
}

TEST_F(PartieTest, LaDerniereCleOuvreChaqueSortie) {
  const EtatFinal etat = JouerPartie("la derniere cle ouvre chaque sortie");
  EXPECT_EQ(etat.nbClesPrises, 2);
  EXPECT_EQ(Moteur().m_hud->m_clesPrises, 2);
  EXPECT_EQ(Moteur().m_hud->m_nombreCles, 2);
  const std::vector<int> attendus = {SON_DEPART_NIVEAU, SON_CLE, SON_CLE, SON_OUVERTURE_SORTIE, SON_OUVERTURE_SORTIE};
  EXPECT_EQ(m_sons, attendus);
  EXPECT_FALSE(etat.gagne);
}

TEST_F(PartieTest, ChaqueCleAllumeLesEtincellesSurLeBallon) {
  JouerPartie("un pas");
  EXPECT_EQ(Moteur().m_etincelles->m_duree, 0u);  // never lit
  // Keys at x = 101 and 102, the forward key held from 100 ms: the second key is reached after two steps of
  // about 167 ms, and lights the sparks again then (the sparks follow the ball from frame to frame).
  JouerPartie("la derniere cle ouvre chaque sortie");
  const Etincelles& etincelles = *Moteur().m_etincelles;
  EXPECT_EQ(etincelles.m_duree, 500u);
  EXPECT_GE(etincelles.m_debut, 420u);
  EXPECT_LE(etincelles.m_debut, 460u);
}

TEST_F(PartieTest, DeuxSortiesOuvertesGagnentUneSeuleFois) {
  const EtatFinal etat = JouerPartie("deux sorties ouvertes");
  EXPECT_TRUE(etat.gagne);
  EXPECT_EQ(etat.niveauCourant, 4u);
  EXPECT_EQ(Joues(SON_FIN_NIVEAU), 1);
  EXPECT_GT(Moteur().m_ballon->m_fondu, 0.0f);
  const float restant = etat.tempsRestant;
  EXPECT_GT(restant, 0.9f);
  EXPECT_LT(restant, 1.0f);
}

TEST_F(PartieTest, UneCleSurLaquelleLeBallonResteNeSePrendQuUneFois) {
  // The ball stops on the key at about 270 ms and stays there until the next press at 400 ms.
  const EtatFinal etat = JouerPartie("deux sorties ouvertes");
  EXPECT_EQ(etat.nbClesPrises, 1);
  EXPECT_EQ(Joues(SON_CLE), 1);
  EXPECT_FALSE(Moteur().m_cles[0]->EstActive());
  EXPECT_EQ(Moteur().m_hud->m_clesPrises, 1);
}

TEST_F(PartieTest, LaVictoireArreteLeCompteARebours) {
  // The same win at the same frame rate, seen at once and then past the 30 s of the countdown: no time-out,
  // the same time left.
  const PartieMoteur& attente = PartieMoteurNommee("la victoire puis 31 s d'attente");
  const PartieMoteur& victoire = PartieMoteurNommee("deux sorties ouvertes");
  const float restantALaVictoire = Jouer(victoire.niveau, victoire.script, victoire.numero, attente.pas).tempsRestant;
  const EtatFinal etat = JouerPartie(attente.nom);
  EXPECT_TRUE(etat.gagne);
  EXPECT_EQ(etat.causeFin, FIN_AUCUNE);
  EXPECT_FLOAT_EQ(etat.tempsRestant, restantALaVictoire);
  EXPECT_FALSE(Moteur().m_chrono->estParti());
}

TEST_F(PartieTest, UneSortieFermeeNeFaitRienPuisGagneUneFoisOuverte) {
  // Roll over the closed exit to the key, turn round, and come back to the exit.
  const EtatFinal etat = JouerPartie("la sortie fermee puis ouverte");
  EXPECT_TRUE(etat.gagne);
  AttendrePosition(etat, 101, 100, 101);
  EXPECT_EQ(etat.niveauCourant, 3u);
}

TEST_F(PartieTest, UnNiveauSansCleNeSOuvreJamais) {
  const EtatFinal etat = JouerPartie("un niveau sans cle");
  AttendrePosition(etat, 101, 100, 101);
  EXPECT_FALSE(etat.gagne);
}

TEST_F(PartieTest, LaVictoirePasseAuNiveauSuivant) {
  const EtatFinal etat = JouerPartie("la victoire passe au niveau suivant");
  EXPECT_FALSE(etat.gagne);
  EXPECT_EQ(etat.niveauCourant, 5u);
  EXPECT_EQ(etat.nbClesPrises, 0);
  AttendrePosition(etat, 100, 100, 101);
  EXPECT_FALSE(etat.menu);
}

TEST_F(PartieTest, ApresLeSixiemeNiveauRetourAuPremierAvecLeMenu) {
  const EtatFinal etat = JouerPartie("apres le sixieme niveau");
  EXPECT_EQ(etat.niveauCourant, 1u);
  EXPECT_TRUE(etat.menu);
}

TEST_F(PartieTest, LeTempsEcouleRemplaceUnePerteAnterieure) {
  // Over void at the start: a fatal fall at once, then the countdown (started by the confirm key) runs out.
  // Frames of 100 ms: only the countdown matters here.
  EtatFinal etat = JouerPartie("chute puis compte a rebours presque fini");
  EXPECT_EQ(etat.causeFin, FIN_CHUTE);
  etat = JouerPartie("chute puis temps ecoule");
  EXPECT_EQ(etat.causeFin, FIN_TEMPS);
}

TEST_F(PartieTest, LeCompteARebourNePartQuAvecLaTouche) {
  EtatFinal etat = JouerPartie("le compte a rebours attend la touche");
  EXPECT_EQ(etat.causeFin, FIN_AUCUNE);
  EXPECT_FLOAT_EQ(etat.tempsRestant, 1.0f);
  // A second fly-over started with s and ended with return does not restart the countdown.
  etat = JouerPartie("un second survol ne relance pas le compte a rebours");
  EXPECT_NEAR(etat.tempsRestant, 0.5f, 0.01f);
}

TEST_F(PartieTest, LaToucheDeSurvolFinitLeSurvolDOuvertureSansLancerLeCompteARebours) {
  const EtatFinal etat = JouerPartie("la touche de survol finit le survol d'ouverture");
  EXPECT_EQ(Moteur().m_camera->EstEnSurvol(), 0);
  EXPECT_EQ(Joues(SON_DEPART_NIVEAU), 1);
  EXPECT_FLOAT_EQ(etat.tempsRestant, 1.0f);
}

TEST_F(PartieTest, LeHudMontreLeTempsRestantEtLesImagesParSeconde) {
  // 15 s of play at 50 ms a frame: half the time left, 20 frames a second.
  const EtatFinal etat = JouerPartie("un second survol ne relance pas le compte a rebours");
  EXPECT_FLOAT_EQ(Moteur().m_hud->m_tempsRestant, etat.tempsRestant);
  EXPECT_EQ(Moteur().m_fps, 20u);
  EXPECT_EQ(Moteur().m_hud->m_score, 20);
}

TEST_F(PartieTest, LeMenuBloqueLeBallonMaisPasLeJeu) {
  const EtatFinal etat = JouerPartie("le menu bloque le ballon");
  EXPECT_TRUE(etat.menu);
  AttendrePosition(etat, 100, 100, 101);
  // Cursor up moved the selection from "Jouer" to "Quitter".
  EXPECT_EQ(Moteur().m_menu->m_selection, ID_QUITTER);
}

class EntreesDuMenu : public PartieTest, public testing::WithParamInterface<CasMenu> {};

TEST_P(EntreesDuMenu, AgissentSurLaPartie) {
  const CasMenu& cas = GetParam();
  const EtatFinal etat = Jouer(cas.partie.niveau, cas.partie.script, cas.partie.numero, cas.partie.pas);
  EXPECT_EQ(etat.menu, cas.menu);
  EXPECT_EQ(etat.actif, cas.actif);
  EXPECT_EQ(Moteur().m_menu->m_selection, cas.selection);
}

INSTANTIATE_TEST_SUITE_P(Partie, EntreesDuMenu, testing::ValuesIn(CasDuMenu()));

TEST_F(PartieTest, LaToucheDeConfirmationOuvreLeMenuEnJeu) {
  const EtatFinal etat = JouerPartie("la confirmation ouvre le menu en jeu");
  EXPECT_TRUE(etat.menu);
  AttendrePosition(etat, 100, 100, 101);
}

TEST_F(PartieTest, RecommencerRemetLeNiveauAZero) {
  const EtatFinal etat = JouerPartie("recommencer");
  AttendrePosition(etat, 100, 100, 101);
  EXPECT_EQ(etat.nbClesPrises, 0);
  EXPECT_EQ(etat.niveauCourant, 3u);
  EXPECT_FLOAT_EQ(etat.tempsRestant, 1.0f);
  EXPECT_NE(Moteur().m_camera->EstEnSurvol(), 0);
}

TEST_F(PartieTest, QuitterFinitApresLaPasse) {
  const EtatFinal etat = JouerPartie("quitter");
  EXPECT_FALSE(etat.actif);
  EXPECT_EQ(etat.ms, 100u);
  // The rest of the pass still ran: the forward press after the quit key started a step.
  EXPECT_TRUE(Moteur().m_ballon->m_enAvance);
}

TEST_F(PartieTest, LaMusiqueSeBasculeEtSArreteAuRechargement) {
  JouerPartie("musique");
  EXPECT_TRUE(Moteur().m_son->m_musiqueJouee);
  JouerPartie("musique puis silence");
  EXPECT_FALSE(Moteur().m_son->m_musiqueJouee);
  JouerPartie("musique puis recommencer");
  EXPECT_FALSE(Moteur().m_son->m_musiqueJouee);
}

TEST_F(PartieTest, UnNumeroDeNiveauInconnuRevientAuPremier) {
  const PartieMoteur& partie = PartieMoteurNommee("numero de niveau inconnu");
  for (Uint32 numero : {0u, 7u, 42u}) {
    const EtatFinal etat = Jouer(partie.niveau, partie.script, numero, partie.pas);
    EXPECT_EQ(etat.niveauCourant, 1u);
    EXPECT_TRUE(etat.menu);
  }
}

}  // namespace
