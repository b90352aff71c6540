// What the player hears: every effect the rules play comes out of the audio output at its moment, and
// nothing else does, in every game of the engine tests' table and in the six levels' solved plans.
//
// The replays run at the mixer's pace (RythmeSonore) with SDL's disk driver recording the output; the
// recording is checked against the effects' own files by tests/support/sons.js, which the Windows tests
// use too.
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "dossier_temporaire.h"
#include "moteursonore.h"
#include "niveaux_livres.h"
#include "partie_test.h"
#include "parties_moteur.h"
#include "rejeu.h"
#include "rythme_sonore.h"
#include "solveur.h"

namespace {

// ms the disk driver waits between two blocks of 93 ms: a little more than a block, so the replay's frames
// of a block (a few ms each) are all played before the next one is due, even on a loaded machine.
const char* const DELAI_DISQUE_MS = "100";

// The audio device closed (its recording complete) and the audio subsystem quit, so that the next sound
// engine opens a device with the driver and file the environment names then.
void FermerLaSortie() {
  if (Mix_QuerySpec(nullptr, nullptr, nullptr) != 0) Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

struct Ecoute {
  EtatFinal etat;
  std::vector<int> sons;  // effect codes in the order played
  std::string verdict;    // what sons.js printed
  int code = -1;          // its exit code
};

// Plays the level file with the script at the mixer's pace, the output recorded into the folder, and checks
// the recording; attendus, when not empty, are the effect codes the game must play, in order.
Ecoute Ecouter(const DossierTemporaire& dossier, OptionsRejeu options, const std::string& script,
               const std::vector<int>& attendus = {}) {
  Ecoute ecoute;
  const std::string sortie = dossier.Chemin("sortie.raw");
  FermerLaSortie();
  setenv("SDL_AUDIODRIVER", "disk", 1);
  setenv("SDL_DISKAUDIOFILE", sortie.c_str(), 1);
  setenv("SDL_DISKAUDIODELAY", DELAI_DISQUE_MS, 1);
  std::string journal;
  {
    RythmeSonore rythme;
    options.rythme = &rythme;
    {
      Rejeu rejeu(options);
      rejeu.Jouer(LireScript(script));
      ecoute.etat = rejeu.Etat();
    }
    for (const EvenementSonore& e : rythme.Evenements()) {
      if (e.type == EvenementSonore::Type::Son) ecoute.sons.push_back(e.code);
    }
    journal = rythme.Journal();
  }
  FermerLaSortie();
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  std::string commande = "node tests/support/sons.js";
  if (!attendus.empty()) {
    commande += " --attendus ";
    for (size_t i = 0; i < attendus.size(); ++i) commande += (i > 0 ? "," : "") + std::to_string(attendus[i]);
  }
  commande += " " + dossier.Ecrire("journal.txt", journal) + " " + sortie + " 2>&1";
  FILE* verdict = popen(commande.c_str(), "r");
  if (verdict == nullptr) return ecoute;
  char ligne[512];
  while (fgets(ligne, sizeof ligne, verdict) != nullptr) ecoute.verdict += ligne;
  const int statut = pclose(verdict);
  ecoute.code = WIFEXITED(statut) ? WEXITSTATUS(statut) : -1;
  return ecoute;
}

int Fois(const std::vector<int>& sons, int code) {
  return static_cast<int>(std::count(sons.begin(), sons.end(), code));
}

class SonDeLaPartie : public testing::TestWithParam<CasMoteur> {};

TEST_P(SonDeLaPartie, ChaqueEffetSEntendASonMoment) {
  const CasMoteur& cas = GetParam();
  DossierTemporaire dossier;
  OptionsRejeu options;
  options.fichierNiveau = dossier.Ecrire("niveau.lvl", "# niveau de test\n" + cas.partie.niveau);
  options.niveau = cas.partie.numero;
  options.pas = cas.partie.pas;
  const Ecoute ecoute = Ecouter(dossier, options, cas.partie.script, cas.fin.sons.value_or(std::vector<int>{}));
  EXPECT_EQ(ecoute.code, 0) << ecoute.verdict;
  for (const auto& [code, fois] : cas.fin.sonsJoues) EXPECT_EQ(Fois(ecoute.sons, code), fois) << "son " << code;
  if (ecoute.code == 0) std::printf("%s", ecoute.verdict.c_str());
}

INSTANTIATE_TEST_SUITE_P(Mouvements, SonDeLaPartie, testing::ValuesIn(CasDeMouvement()), NomDuCas);
INSTANTIATE_TEST_SUITE_P(Menu, SonDeLaPartie, testing::ValuesIn(CasDuMenu()), NomDuCas);
INSTANTIATE_TEST_SUITE_P(Regles, SonDeLaPartie, testing::ValuesIn(CasDesRegles()), NomDuCas);

class SonDuNiveau : public testing::TestWithParam<int> {};

// The solved plan: the fly-over ended by return, every key, every exit opening and the win, each heard.
TEST_P(SonDuNiveau, LePlanResoluSEntend) {
  const int numero = GetParam();
  DossierTemporaire dossier;
  OptionsRejeu options;
  options.fichierNiveau = FichierNiveauLivre(numero);
  options.niveau = static_cast<Uint32>(numero);
  const Solution solution = Resoudre(options);
  ASSERT_TRUE(solution.gagne) << solution.raison;
  const Ecoute ecoute = Ecouter(dossier, options, solution.script);
  EXPECT_EQ(ecoute.code, 0) << ecoute.verdict;
  EXPECT_TRUE(ecoute.etat.gagne);
  ASSERT_FALSE(ecoute.sons.empty());
  EXPECT_EQ(ecoute.sons.front(), SON_DEPART_NIVEAU);
  EXPECT_EQ(Fois(ecoute.sons, SON_DEPART_NIVEAU), 1);
  EXPECT_EQ(Fois(ecoute.sons, SON_CLE), ecoute.etat.nbClesPrises);
  EXPECT_GE(Fois(ecoute.sons, SON_OUVERTURE_SORTIE), 1);
  EXPECT_EQ(Fois(ecoute.sons, SON_FIN_NIVEAU), 1);
  EXPECT_EQ(ecoute.sons.back(), SON_FIN_NIVEAU);
  if (ecoute.code == 0) std::printf("%s", ecoute.verdict.c_str());
}

INSTANTIATE_TEST_SUITE_P(Livres, SonDuNiveau, testing::Range(1, 7));

}  // namespace
