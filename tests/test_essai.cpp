// Tests of the designer's trial: the same level file again after a win or a loss, as the same level number.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <string>

#include "camera.h"
#include "dossier_temporaire.h"
#include "essai.h"
#include "horloge.h"
#include "manette.h"
#include "menu.h"
#include "moteurdejeu.h"
#include "niveau.h"
#include "rejeu.h"

namespace {

const Uint32 PAS = 10;            // simulated milliseconds between frames
const Uint32 ATTENTE_MAX = 5000;  // the tiny level is won or lost well within this

// A row of four boxes: the key on the second, the exit on the last. The ball starts on the first, heading
// along the row; beside the row's start, a trap the ball can be turned and rolled onto.
const std::string NIVEAU =
    "1 0 0 0 0 0 0\n1 1 0 0 0 0 0\n1 2 0 0 0 0 0\n1 3 0 0 0 0 0\n1 0 1 0 0 0 0\n"
    "2 0 0 1 0 0 0\n3 0 0 -1 0 0 0\n4 1 0 0 0 0 0\n6 1 0 1 0 0 -1\n5 3 0 1 0 0 -1\n9 0 1 1 0 0 -1\n";
const unsigned int BOITES = 5;

class EssaiTest : public ::testing::Test {
 protected:
  void Ouvrir(Uint32 niveau) {
    m_ms = 0;
    SimulerTicks(m_ms);
    m_essai.reset(new Essai(niveau, m_dossier.Ecrire("essai.lvl", NIVEAU)));
  }
  void TearDown() override {
    m_essai.reset();
    TicksReels();
  }
  void Touche(SDLKey touche, bool appui) { m_essai->Router(EvenementTouche(touche, appui)); }
  void Appuyer(SDLKey touche) {
    Touche(touche, true);
    Touche(touche, false);
  }
  // Frames until the condition holds or ATTENTE_MAX has passed; false on time out.
  template <typename Condition>
  bool JouerJusqua(Condition condition) {
    for (const Uint32 fin = m_ms + ATTENTE_MAX; m_ms < fin; m_ms += PAS) {
      SimulerTicks(m_ms);
      m_essai->Image(m_ms);
      if (condition(m_essai->Moteur())) return true;
    }
    return false;
  }
  // The menu of level 1 closed, then the opening fly-over ended: the countdown runs.
  void Commencer(Uint32 niveau) {
    if (niveau == 1) Appuyer(SDLK_RETURN);
    Appuyer(SDLK_RETURN);
  }

  DossierTemporaire m_dossier;
  std::unique_ptr<Essai> m_essai;
  Uint32 m_ms = 0;
};

bool Gagne(const MoteurDeJeu& moteur) { return moteur.m_gagne; }
bool Perdu(const MoteurDeJeu& moteur) { return moteur.m_causeFin != FIN_AUCUNE; }
// Back behind the ball after the fly-over, not turning: the turn keys act.
bool CameraAuRepos(const MoteurDeJeu& moteur) {
  return moteur.m_camera->EstEnSurvol() == 0 && !moteur.m_camera->EstEnRotation();
}

class RejouerApresVictoireTest : public EssaiTest, public ::testing::WithParamInterface<Uint32> {};

// Level 6 matters most: the game would go on to level 7, that is back to level 1 and its menu.
TEST_P(RejouerApresVictoireTest, EntreeApresUneVictoireRejoueLeMemeFichierCommeLeMemeNiveau) {
  const Uint32 niveau = GetParam();
  Ouvrir(niveau);
  Commencer(niveau);
  Touche(SDLK_UP, true);
  ASSERT_TRUE(JouerJusqua(Gagne));
  Touche(SDLK_UP, false);
  Appuyer(SDLK_RETURN);
  const MoteurDeJeu& moteur = m_essai->Moteur();
  EXPECT_FALSE(moteur.m_gagne);
  EXPECT_EQ(moteur.m_niveauCourant, niveau);
  EXPECT_EQ(moteur.m_niveau->GetNombreBoites(), BOITES);
  EXPECT_EQ(moteur.m_nbClesPrises, 0);
  EXPECT_EQ(moteur.m_menu->m_visible, niveau == 1);
  EXPECT_TRUE(m_essai->EnCours());
}

INSTANTIATE_TEST_SUITE_P(Niveaux, RejouerApresVictoireTest, ::testing::Values(1u, 2u, 6u),
                         [](const ::testing::TestParamInfo<Uint32>& info) {
                           return "Niveau" + std::to_string(info.param);
                         });

TEST_F(EssaiTest, EntreeApresUneDefaiteRejoueLeMemeFichier) {
  Ouvrir(3);
  Commencer(3);
  ASSERT_TRUE(JouerJusqua(CameraAuRepos));
  Appuyer(SDLK_LEFT);
  m_ms += PAS;
  ASSERT_TRUE(JouerJusqua(CameraAuRepos));
  Appuyer(SDLK_UP);
  ASSERT_TRUE(JouerJusqua(Perdu));
  EXPECT_EQ(m_essai->Moteur().m_causeFin, FIN_CREVE);
  Appuyer(SDLK_RETURN);
  EXPECT_EQ(m_essai->Moteur().m_causeFin, FIN_AUCUNE);
  EXPECT_EQ(m_essai->Moteur().m_niveauCourant, 3u);
  EXPECT_EQ(m_essai->Moteur().m_niveau->GetNombreBoites(), BOITES);
}

// The pad plays the trial as the keyboard does: Start after a win brings back the same file as the same level.
TEST_F(EssaiTest, StartDeLaManetteApresUneVictoireRejoueLeMemeNiveau) {
  Ouvrir(6);
  Commencer(6);
  Touche(SDLK_UP, true);
  ASSERT_TRUE(JouerJusqua(Gagne));
  Touche(SDLK_UP, false);
  SDL_Event bouton = {};
  bouton.type = SDL_JOYBUTTONDOWN;
  bouton.jbutton.which = 0;
  bouton.jbutton.button = BOUTON_START;
  m_essai->Router(bouton);
  bouton.type = SDL_JOYBUTTONUP;
  m_essai->Router(bouton);
  EXPECT_FALSE(m_essai->Moteur().m_gagne);
  EXPECT_EQ(m_essai->Moteur().m_niveauCourant, 6u);
  EXPECT_EQ(m_essai->Moteur().m_niveau->GetNombreBoites(), BOITES);
}

TEST_F(EssaiTest, LaToucheQuitterEtLaFenetreFermeeFinissentLEssai) {
  Ouvrir(2);
  Appuyer(SDLK_x);
  EXPECT_FALSE(m_essai->EnCours());
  Ouvrir(2);
  SDL_Event fermeture = {};
  fermeture.type = SDL_QUIT;
  m_essai->Router(fermeture);
  EXPECT_FALSE(m_essai->EnCours());
}

// Alt+F4 closes the trial's window as its close button does (SDL 1.2 on Windows keeps the keys from the system).
TEST_F(EssaiTest, AltF4FinitLEssaiCommeLaFenetreFermee) {
  Ouvrir(2);
  SDL_Event altF4 = EvenementTouche(SDLK_F4, true);
  altF4.key.keysym.mod = KMOD_LALT;
  m_essai->Router(altF4);
  EXPECT_FALSE(m_essai->EnCours());
  EXPECT_TRUE(m_essai->Moteur().m_actif);
}

// The program's command line: the usage for a malformed one, a plain message for a missing file.
int Lancer(const std::string& arguments, std::string* erreurs) {
  const std::string commande =
      std::string(VIRELUNE_DOSSIER_BUILD) + "/virelune-essai " + arguments + " 2>&1 >/dev/null";
  std::FILE* flux = popen(commande.c_str(), "r");
  if (flux == nullptr) return -1;
  char tampon[1024];
  size_t lus = 0;
  while ((lus = std::fread(tampon, 1, sizeof tampon, flux)) > 0) erreurs->append(tampon, lus);
  const int statut = pclose(flux);
  return WIFEXITED(statut) ? WEXITSTATUS(statut) : -1;
}

struct CasLigne {
  const char* nom;
  const char* arguments;
  const char* message;
};

class LigneDeCommandeTest : public ::testing::TestWithParam<CasLigne> {};

TEST_P(LigneDeCommandeTest, RefuseeAvecLeCodeDeux) {
  std::string erreurs;
  EXPECT_EQ(Lancer(GetParam().arguments, &erreurs), 2);
  EXPECT_NE(erreurs.find(GetParam().message), std::string::npos) << erreurs;
}

INSTANTIATE_TEST_SUITE_P(
    Refus, LigneDeCommandeTest,
    ::testing::Values(CasLigne{"SansFichier", "", "usage : virelune-essai"},
                      CasLigne{"NiveauTropGrand", "--level 7 data/niveaux/niveau1.lvl", "usage : virelune-essai"},
                      CasLigne{"NiveauPasUnNombre", "--level deux data/niveaux/niveau1.lvl", "usage : virelune-essai"},
                      CasLigne{"DeuxFichiers", "a.lvl b.lvl", "usage : virelune-essai"},
                      CasLigne{"FichierAbsent", "--level 2 absent.lvl", "impossible d'ouvrir le niveau"},
                      CasLigne{"LienAbime", "'https://exemple.org/#niveau=1ABC'",
                               "lien de niveau illisible : ce lien est incomplet"},
                      CasLigne{"LienDUneAutreVersion", "niveau=7ABC", "autre version du jeu (version 7)"}),
    [](const ::testing::TestParamInfo<CasLigne>& info) { return std::string(info.param.nom); });

}  // namespace
