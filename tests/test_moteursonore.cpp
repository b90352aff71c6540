// Sound effects by code and the music toggle, on SDL's dummy audio driver.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "dossier_courant.h"
#include "dossier_temporaire.h"
#include "moteursonore.h"
#include "wav_test.h"

namespace {

// Checks which sound files are loaded, what is printed when a sound is played, and how the music
// and the audio device live on. Effects are looked up from the working directory when MoteurSonore
// is built, so tests that choose their files enter their folder first.
const char* const EFFETS[] = {"rebond",        "creve",      "cle",          "ouverture_sortie", "sortie_fermee",
                              "depart_niveau", "fin_niveau", "limite_temps", "mort_par_chute"};

class SonDansUnDossier : public testing::Test {
 protected:
  DossierTemporaire m_dossier;
};

TEST_F(SonDansUnDossier, ChargeLesNeufEffetsDansLOrdreDesCodes) {
  for (const char* nom : EFFETS) m_dossier.Ecrire(std::string("data/sons/") + nom + ".wav", WavCarre(50, 8000));
  // Declared before the engine, so the folder is current while the engine loads.
  DossierCourant ici(m_dossier.Chemin(""));
  MoteurSonore son;
  Mix_Chunk* const effets[] = {son.m_sonRebond,          son.m_sonCreve,        son.m_sonCle,
                               son.m_sonOuvertureSortie, son.m_sonSortieFermee, son.m_sonDepartNiveau,
                               son.m_sonFinNiveau,       son.m_sonLimiteTemps,  son.m_sonMortParChute};
  for (Mix_Chunk* effet : effets) EXPECT_NE(effet, nullptr);
  // Building the engine loads the effects only; music waits for JouerMusique.
  EXPECT_EQ(son.m_musique, nullptr);
  EXPECT_FALSE(son.m_musiqueJouee);
  testing::internal::CaptureStdout();
  // Counts on the nine codes being consecutive, 1 to 9.
  for (int code = SON_REBOND; code <= SON_MORT_PAR_CHUTE; ++code) son.JouerSon(code);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
}

TEST_F(SonDansUnDossier, EffetsAbsentsSilencieux) {
  DossierCourant ici(m_dossier.Chemin(""));
  // Capture starts before construction, so a message while loading would count too.
  testing::internal::CaptureStdout();
  MoteurSonore son;
  EXPECT_EQ(son.m_sonCle, nullptr);
  son.JouerSon(SON_CLE);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
}

TEST_F(SonDansUnDossier, CodeInconnu) {
  DossierCourant ici(m_dossier.Chemin(""));
  MoteurSonore son;
  // 0 and 10 sit just outside the valid codes.
  for (int code : {0, 10, -1}) {
    testing::internal::CaptureStdout();
    son.JouerSon(code);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Code sonore inconnu\n") << code;
  }
}

TEST(Musique, LaMusiqueDuJeuSeBasculeEtRepart) {
  MoteurSonore son;  // from the repository root: the shipped sons/goof.ogg
  son.JouerMusique();
  ASSERT_NE(son.m_musique, nullptr);
  EXPECT_TRUE(son.m_musiqueJouee);
  EXPECT_TRUE(Mix_PlayingMusic());
  Mix_Music* premiere = son.m_musique;
  son.JouerMusique();  // already loaded: nothing happens
  EXPECT_EQ(son.m_musique, premiere);
  son.StopMusique();
  // The null pointer is what lets the next JouerMusique load the music again.
  EXPECT_EQ(son.m_musique, nullptr);
  EXPECT_FALSE(son.m_musiqueJouee);
  EXPECT_FALSE(Mix_PlayingMusic());
  son.JouerMusique();
  EXPECT_TRUE(son.m_musiqueJouee);
  EXPECT_TRUE(Mix_PlayingMusic());
}

TEST_F(SonDansUnDossier, MusiqueAbsenteSignaleeAChaqueEssai) {
  DossierCourant ici(m_dossier.Chemin(""));
  MoteurSonore son;
  // A failure is not remembered: the second call tries and reports again.
  for (int essai = 0; essai < 2; ++essai) {
    testing::internal::CaptureStdout();
    son.JouerMusique();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Erreur d'initialisation de la musique\n");
    EXPECT_FALSE(son.m_musiqueJouee);
    EXPECT_EQ(son.m_musique, nullptr);
  }
}

// The browser's music arrives after the menu: asked for before, it starts once its file is there, unless
// the player has taken the wish back; with nothing waited for, its arrival starts nothing.
TEST_F(SonDansUnDossier, MusiqueDemandeeAvantSonArriveeJoueQuandElleArrive) {
  struct Cas {
    const char* nom;
    bool demandee;
    bool reprise;  // taken back by a second press before it came
    bool jouee;
  };
  const Cas cas[] = {{"demandée", true, false, true}, {"reprise", true, true, false}, {"jamais", false, false, false}};
  std::ifstream livree("sons/goof.ogg", std::ios::binary);  // from the repository root: the shipped music
  const std::string musique((std::istreambuf_iterator<char>(livree)), std::istreambuf_iterator<char>());
  ASSERT_FALSE(musique.empty());
  for (const Cas& c : cas) {
    DossierTemporaire dossier;
    DossierCourant ici(dossier.Chemin(""));
    MoteurSonore son;
    testing::internal::CaptureStdout();
    if (c.demandee) son.JouerMusique();
    if (c.reprise) son.StopMusique();
    testing::internal::GetCapturedStdout();
    EXPECT_FALSE(son.m_musiqueJouee) << c.nom;
    dossier.Ecrire("sons/goof.ogg", musique);
    son.ReprendreMusiqueAttendue();
    EXPECT_EQ(son.m_musiqueJouee, c.jouee) << c.nom;
    EXPECT_EQ(Mix_PlayingMusic() != 0, c.jouee) << c.nom;
    son.StopMusique();
  }
}

TEST(Musique, LePeripheriqueResteOuvertDUnNiveauALAutre) {
  int frequence = 0, canaux = 0;
  Uint16 format = 0;
  {
    MoteurSonore son;
    son.JouerMusique();
    // Mix_QuerySpec returns how many times the device has been opened.
    EXPECT_EQ(Mix_QuerySpec(&frequence, &format, &canaux), 1);
    EXPECT_EQ(frequence, 44100);
    EXPECT_EQ(format, AUDIO_S16LSB);
    EXPECT_EQ(canaux, 2);
  }
  // The music went with its sound engine; the device is still open for the next level's.
  EXPECT_FALSE(Mix_PlayingMusic());
  EXPECT_EQ(Mix_QuerySpec(&frequence, &format, &canaux), 1);
  MoteurSonore suivant;
  // Still one: the second engine reuses the open device.
  EXPECT_EQ(Mix_QuerySpec(&frequence, &format, &canaux), 1);
}

}  // namespace
