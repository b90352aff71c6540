// Tests of the solver against the real engine: proven small levels, unwinnable ones, the shipped six.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "chrono.h"
#include "dossier_temporaire.h"
#include "lienniveau.h"
#include "lignes_niveau.h"
#include "moteurdejeu.h"
#include "niveaux_livres.h"
#include "recherche.h"
#include "rejeu.h"
#include "solveur.h"

namespace {

// Proves the solver by replaying its scripts in the real engine. PreuveTest calls the solver
// in-process on small levels, while Lancer runs the built virelune-solve through a shell and
// captures one output stream and the exit code. In both routes a winning script goes through
// LireScript and Rejouer, so a plan counts only if the engine also reaches the exit. Unwinnable
// levels are judged by the reason given, and the shipped levels also by the time left and by how
// their plan lengths grow.
const double MARGE_MINIMALE_MS = 10000;  // a shipped level leaves the player at least this much time

// The ball on (0, 0, 1) heading +x with gravity -z.
const std::string DEPART = DepartSurLeDessus(0, 0, 1);

class PreuveTest : public ::testing::Test {
 protected:
  // Stores the file and level number in m_options, which Rejouer reads afterwards, so a replay
  // concerns the last level solved. The default is 2 because level 1 goes through the menu first
  // and its script starts with extra key presses.
  Solution Resoudre(const std::string& niveau, Uint32 numero = 2) {
    m_options.fichierNiveau = m_dossier.Ecrire("niveau.lvl", niveau);
    m_options.niveau = numero;
    // The leading :: is needed because the member function hides the global one of the same name.
    return ::Resoudre(m_options);
  }
  // The printed script replayed from scratch, as virelune-replay would.
  EtatFinal Rejouer(const Solution& solution) const { return ::Rejouer(m_options, LireScript(solution.script)); }

  DossierTemporaire m_dossier;
  OptionsRejeu m_options;
};

TEST_F(PreuveTest, LeTrouEstFranchiEtLeScriptGagne) {
  // Boxes lie at x = 0, 1, 3 and 4, with the key and the exit beyond the hole at x = 2, so the
  // script must contain a jump.
  const Solution solution =
      Resoudre(DEPART + Rangee(0, 1, 0, 0) + Rangee(3, 4, 0, 0) + Ligne(6, 3, 0, 1) + Ligne(5, 4, 0, 1));
  ASSERT_TRUE(solution.gagne) << solution.raison;
  EXPECT_NE(solution.script.find("press space"), std::string::npos);
  const EtatFinal etat = Rejouer(solution);
  EXPECT_TRUE(etat.gagne);
  // tempsRestant is a fraction of the countdown: 0.5 would mean half of COMPTE_A_REBOURS_MS. The
  // tolerance of 1 ms absorbs rounding between the solver's figure and the engine's.
  EXPECT_NEAR(etat.tempsRestant * COMPTE_A_REBOURS_MS, solution.resteMs, 1.0);
}

TEST_F(PreuveTest, LaCleDerriereUnPiegeEstPriseEnLeSautant) {
  // The corridor is one box wide, with the trap at x = 2 between the start and the key at x = 4.
  // The exit is on the starting cell, so the trap has to be passed in both directions.
  const Solution solution = Resoudre(DEPART + Rangee(0, 4, 0, 0) + Ligne(9, 2, 0, 1) + Ligne(6, 4, 0, 1) +
                                     Ligne(5, 0, 0, 1) + "3 0 0 -1 0 0 0\n");
  ASSERT_TRUE(solution.gagne) << solution.raison;
  // With position 0, rfind can match only at the very start, which makes this a prefix test.
  EXPECT_EQ(solution.script.rfind("# résolu en ", 0), 0u);
  EXPECT_TRUE(Rejouer(solution).gagne);
}

TEST_F(PreuveTest, LeNiveauUnPasseDAbordLeMenu) {
  const Solution solution = Resoudre(DEPART + Rangee(0, 2, 0, 0) + Ligne(6, 1, 0, 1) + Ligne(5, 2, 0, 1), 1);
  ASSERT_TRUE(solution.gagne) << solution.raison;
  EXPECT_NE(solution.script.find("0 press return\n10 press return\n"), std::string::npos) << solution.script;
  EXPECT_TRUE(Rejouer(solution).gagne);
}

struct CasSansIssue {
  const char* nom;
  std::string niveau;
  const char* raison;  // the start of the reason given to the designer
};

// PreuveTest already derives from testing::Test, so the parameter comes from WithParamInterface;
// TestWithParam would add a second Test base.
class SansIssueTest : public PreuveTest, public ::testing::WithParamInterface<CasSansIssue> {};

TEST_P(SansIssueTest, ExpliquePourquoiAvecLesMotsDuConcepteur) {
  const Solution solution = Resoudre(GetParam().niveau);
  EXPECT_FALSE(solution.gagne);
  // Only the beginning is compared, so the solver may add details after it. substr shortens itself
  // when the reason is shorter than expected, and the comparison then fails normally.
  EXPECT_EQ(solution.raison.substr(0, std::string(GetParam().raison).size()), GetParam().raison) << solution.raison;
  EXPECT_TRUE(solution.script.empty());
}

// In the countdown case the ball needs 99 cells to reach the key and 198 back to the exit, 297 in
// all. The unreachable key at x = 9 lies past five missing boxes, x = 4 to 8. In the case without
// support no line places a box at all, and in the last one the trap line comes after the key line
// on the same cell.
INSTANTIATE_TEST_SUITE_P(
    Impossibles, SansIssueTest,
    ::testing::Values(
        CasSansIssue{"SansCle", DEPART + Rangee(0, 3, 0, 0) + Ligne(5, 3, 0, 1),
                     "le niveau n'a pas de clé : ses sorties ne s'ouvrent jamais"},
        CasSansIssue{"CleHorsDePortee",
                     DEPART + Rangee(0, 3, 0, 0) + Rangee(9, 9, 0, 0) + Ligne(6, 9, 0, 1) + Ligne(5, 3, 0, 1),
                     "la clé en 9 0 1 ne peut pas être atteinte"},
        CasSansIssue{"CompteAReboursTropCourt",
                     DEPART + Rangee(-99, 99, 0, 0) + Ligne(6, 99, 0, 1) + Ligne(5, -99, 0, 1),
                     "tout chemin jusqu'à la sortie prend plus de 30 s"},
        CasSansIssue{"DepartAuDessusDuVide",
                     "2 0 0 1 0 0 0\n3 0 0 -1 0 0 0\n4 1 0 0 0 0 0\n" + Ligne(6, 1, 0, 1) + Ligne(5, 2, 0, 1),
                     "le ballon ne part pas d'une boîte"},
        CasSansIssue{"CleRecouverteParUnPiege",
                     DEPART + Rangee(0, 3, 0, 0) + Ligne(6, 2, 0, 1) + Ligne(9, 2, 0, 1) + Ligne(5, 3, 0, 1),
                     "la clé en 2 0 1 est recouverte"}),
    [](const ::testing::TestParamInfo<CasSansIssue>& info) { return std::string(info.param.nom); });

// The program as a level designer runs it.
struct Sortie {
  // Exit code of the program, or -1 if it could not be started or did not end by a normal exit.
  int code;
  std::string texte;  // standard output, or standard error when asked for
};

Sortie Lancer(const std::string& arguments, bool erreurs) {
  // Redirections apply from left to right: standard error first takes over the pipe, then standard
  // output is discarded. In the opposite order both would be lost. The arguments reach the shell
  // as they are, so callers quote whatever it could interpret.
  const std::string commande = std::string(VIRELUNE_DOSSIER_BUILD) + "/virelune-solve " + arguments +
                               (erreurs ? " 2>&1 >/dev/null" : " 2>/dev/null");
  Sortie sortie{-1, ""};
  std::FILE* flux = popen(commande.c_str(), "r");
  if (flux == nullptr) return sortie;
  char tampon[4096];
  size_t lus = 0;
  while ((lus = std::fread(tampon, 1, sizeof tampon, flux)) > 0) sortie.texte.append(tampon, lus);
  // pclose waits for the program and returns a wait status, not the exit code, which has to be
  // extracted from it.
  const int statut = pclose(flux);
  sortie.code = WIFEXITED(statut) ? WEXITSTATUS(statut) : -1;
  return sortie;
}

TEST(ProgrammeTest, UnNiveauImpossibleSortAvecUnEtDitPourquoi) {
  DossierTemporaire dossier;
  const std::string chemin =
      dossier.Ecrire("sans_cle.lvl", DEPART + Rangee(0, 3, 0, 0) + Ligne(5, 3, 0, 1) + "1 1 0\n");
  const Sortie sortie = Lancer("--level 2 " + chemin, true);
  EXPECT_EQ(sortie.code, 1);
  EXPECT_NE(sortie.texte.find("le niveau n'a pas de clé"), std::string::npos) << sortie.texte;
  EXPECT_NE(sortie.texte.find(":9: avertissement : \"1 1 0\" : 3 champs"), std::string::npos) << sortie.texte;
}

TEST(ProgrammeTest, MauvaiseLigneDeCommandeMontreLUsage) {
  const Sortie sortie = Lancer("--level 9 x.lvl", true);
  // Code 2 marks a bad command line and code 1 a level without a solution, so a calling script can
  // tell them apart.
  EXPECT_EQ(sortie.code, 2);
  EXPECT_NE(sortie.texte.find("usage : virelune-solve"), std::string::npos);
}

// Without a sound device the game prints its French diagnostics; they must not end up in the script.
TEST(ProgrammeTest, LeScriptEstSeulSurLaSortieStandard) {
  DossierTemporaire dossier;
  const std::string chemin =
      dossier.Ecrire("sans_son.lvl", DEPART + Rangee(0, 3, 0, 0) + Ligne(6, 1, 0, 1) + Ligne(5, 3, 0, 1));
  const char* const pilote = std::getenv("SDL_AUDIODRIVER");
  // The value is copied before setenv, which may invalidate the pointer returned by getenv.
  const std::string ancien = pilote != nullptr ? pilote : "";
  setenv("SDL_AUDIODRIVER", "pilote-inexistant", 1);
  const Sortie sortie = Lancer("--level 2 " + chemin, false);
  // The environment is restored before the first fatal check; a failing ASSERT leaves the test at
  // once, and later tests would inherit the bogus driver.
  if (ancien.empty())
    unsetenv("SDL_AUDIODRIVER");
  else
    setenv("SDL_AUDIODRIVER", ancien.c_str(), 1);
  ASSERT_EQ(sortie.code, 0);
  EXPECT_EQ(sortie.texte.find("Erreur"), std::string::npos) << sortie.texte;
  const Script script = LireScript(sortie.texte);
  EXPECT_TRUE(script.erreur.empty()) << script.erreur;
}

// A 3 x 3 platform with the key ahead and the exit in a corner, and a ledge below it that keeps the ball.
std::string PlateauEtCorniche() {
  std::string niveau = DEPART + Ligne(6, 1, 0, 1) + Ligne(5, 2, 1, 1);
  // On the platform the ball rests at z = 1, on the ledge at z = -2. Running off the far side is
  // therefore a three-cell drop, not a loss, and gives the search more states to explore.
  for (int y = -1; y <= 1; ++y) niveau += Rangee(0, 2, y, 0) + Rangee(3, 5, y, -3);
  return niveau;
}

// --stats adds one line of JSON after the script, with the counts of the search that found the plan.
TEST(ProgrammeTest, LesStatistiquesSuiventLeScriptSurUneLigne) {
  DossierTemporaire dossier;
  const std::string chemin = dossier.Ecrire("corniche.lvl", PlateauEtCorniche());
  const Sortie avec = Lancer("--stats --level 2 " + chemin, false);
  const Sortie sans = Lancer("--level 2 " + chemin, false);
  ASSERT_EQ(avec.code, 0);
  ASSERT_EQ(sans.code, 0);
  // The output with statistics must start with exactly the plain script; whatever follows is the
  // JSON.
  ASSERT_EQ(avec.texte.substr(0, sans.texte.size()), sans.texte);
  const std::string json = avec.texte.substr(sans.texte.size());
  ASSERT_FALSE(json.empty());
  // The first newline is also the last character, so the JSON holds on one line. The check above
  // keeps size() - 1 from wrapping round on an empty string.
  EXPECT_EQ(json.find('\n'), json.size() - 1) << json;
  EXPECT_EQ(json.substr(0, 12), "{\"tempsMs\": ") << json;
  // The plan is two steps to x = 2, one turn towards +y and one step to the exit: three rolls and
  // one turn. The counts of states and dead ends are exact, so a change in how the search explores
  // can alter them even when the plan stays the same.
  for (const char* attendu : {"\"coups\": {\"roule\": 3, \"montee\": 0, \"bord\": 0, \"saut\": 0, \"sautLong\": 0, "
                              "\"tour\": 1, \"chute\": 0}",
                              "\"hauteursDesChutes\": []", "\"pesanteurs\": [\"-z\"]", "\"piegesEvites\": 0",
                              "\"etats\": 136", "\"impasses\": 72", "\"impassesEnChemin\": 0}"}) {
    EXPECT_NE(json.find(attendu), std::string::npos) << attendu << " in " << json;
  }
  const Script script = LireScript(sans.texte);
  OptionsRejeu options;
  options.fichierNiveau = chemin;
  options.niveau = 2;
  const EtatFinal etat = Rejouer(options, script);
  // Adding 0.5 before the cast rounds to the nearest millisecond instead of truncating.
  const int reste = static_cast<int>(etat.tempsRestant * COMPTE_A_REBOURS_MS + 0.5);
  // The trailing comma stops a value such as 123 from matching the beginning of 1234.
  EXPECT_NE(json.find("\"resteMs\": " + std::to_string(reste) + ","), std::string::npos) << json;
  EXPECT_NE(json.find("\"tempsMs\": " + std::to_string(COMPTE_A_REBOURS_MS - reste) + ","), std::string::npos) << json;
}

class NiveauLivreTest : public ::testing::TestWithParam<int> {
 protected:
  static std::string Fichier(int numero) { return FichierNiveauLivre(numero); }
};

TEST_P(NiveauLivreTest, ResoluEtRejoueAvecDuTempsDeReste) {
  const int numero = GetParam();
  const Sortie sortie = Lancer("--level " + std::to_string(numero) + " " + Fichier(numero), false);
  ASSERT_EQ(sortie.code, 0);
  const Script script = LireScript(sortie.texte);
  ASSERT_TRUE(script.erreur.empty()) << script.erreur;
  OptionsRejeu options;
  options.fichierNiveau = Fichier(numero);
  options.niveau = static_cast<Uint32>(numero);
  const EtatFinal etat = Rejouer(options, script);
  EXPECT_TRUE(etat.gagne);
  EXPECT_GE(etat.tempsRestant * COMPTE_A_REBOURS_MS, MARGE_MINIMALE_MS);
}

// The upper bound of Range is excluded, hence the + 1 to include the last level.
INSTANTIATE_TEST_SUITE_P(Livres, NiveauLivreTest, ::testing::Range(1, static_cast<int>(NOMBRE_NIVEAUX) + 1),
                         [](const ::testing::TestParamInfo<int>& info) {
                           return "Niveau" + std::to_string(info.param);
                         });

// Each level asks for more than the one before: its fastest plan takes longer.
TEST(CourbeTest, ChaqueNiveauLivrePrendPlusLongtempsQueLePrecedent) {
  // Starting from zero, the first level only needs a plan of positive length.
  int precedent = 0;
  for (int numero = 1; numero <= static_cast<int>(NOMBRE_NIVEAUX); ++numero) {
    NiveauLu niveau;
    ASSERT_TRUE(LireFichierNiveau(FichierNiveauLivre(numero), &niveau));
    const Regles regles(niveau.grille);
    const Recherche recherche = Chercher(regles, *regles.EtatInitial(), {});
    ASSERT_TRUE(recherche.trouve) << numero;
    // The comparison is strict, so two consecutive levels of equal length fail. The lengths come
    // from the search, not from a replay.
    EXPECT_GT(recherche.plan.dureeMs, precedent) << "level " << numero;
    precedent = recherche.plan.dureeMs;
  }
}

// A share link solves as its level file does, and leaves no temporary file behind; a damaged link is
// refused with code 2 before any search.
TEST(ProgrammeTest, UnLienSeResoutCommeSonFichier) {
  DossierTemporaire dossier;
  const std::string chemin = dossier.Ecrire("corniche.lvl", PlateauEtCorniche());
  const ResultatLien lien = LienNiveau::EncoderTexte(PlateauEtCorniche());
  ASSERT_TRUE(lien.valide) << lien.erreur;
  const std::string temporaires = dossier.Chemin("temporaires");
  // The folder must exist before the program runs, since TMPDIR will point to it.
  std::filesystem::create_directory(temporaires);
  const Sortie parFichier = Lancer("--stats --level 2 " + chemin, false);
  const Sortie parLien = Lancer("--stats --level 2 'https://exemple.org/virelune/#" + lien.texte + "'", false);
  ASSERT_EQ(parFichier.code, 0);
  EXPECT_EQ(parLien.code, 0);
  EXPECT_EQ(parLien.texte, parFichier.texte);
  // Set in front of the command, TMPDIR changes for this one run only. The folder starts empty, so
  // whatever is found there afterwards was left by the program.
  const std::string commande = "TMPDIR=" + temporaires + " " + std::string(VIRELUNE_DOSSIER_BUILD) +
                               "/virelune-solve --level 2 '" + lien.texte + "' >/dev/null 2>&1";
  EXPECT_EQ(std::system(commande.c_str()), 0);
  EXPECT_TRUE(std::filesystem::is_empty(temporaires));

  // Dropping the last four characters leaves a link that still looks like one but is cut short.
  const Sortie abime = Lancer("'" + lien.texte.substr(0, lien.texte.size() - 4) + "'", true);
  EXPECT_EQ(abime.code, 2);
  EXPECT_NE(abime.texte.find("lien de niveau illisible : ce lien est incomplet"), std::string::npos) << abime.texte;
}

}  // namespace
