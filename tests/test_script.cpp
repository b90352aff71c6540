// Replay scripts: what a line may say, and a malformed line named before anything runs.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "dossier_temporaire.h"
#include "script.h"

namespace {

TEST(Script, LitChaqueSorteDEvenement) {
  // The comment, the empty line and the line of blanks yield no event, and the carriage return
  // after "down up" must not become part of the key's name. Eight events are left from eleven
  // lines.
  const Script script = LireScript(
      "# a comment\n\n0 press return\n  \n120 down up\r\n300 up up\n305 press space\n310 down rshift\n"
      "320 press x\n400 press escape\n500 end\n");
  // Checked with ASSERT, like the count after it, because a script in error holds no events and
  // the indexing below would run past the end.
  ASSERT_EQ(script.erreur, "");
  ASSERT_EQ(script.evenements.size(), 8u);
  const EvenementScript& premier = script.evenements[0];
  EXPECT_EQ(premier.ms, 0u);
  EXPECT_EQ(premier.type, TypeEvenement::Appui);
  EXPECT_EQ(premier.touche, SDLK_RETURN);
  EXPECT_EQ(script.evenements[1].type, TypeEvenement::Enfonce);
  EXPECT_EQ(script.evenements[1].touche, SDLK_UP);
  EXPECT_EQ(script.evenements[2].type, TypeEvenement::Relache);
  EXPECT_EQ(script.evenements[3].touche, SDLK_SPACE);
  EXPECT_EQ(script.evenements[4].touche, SDLK_RSHIFT);
  EXPECT_EQ(script.evenements[5].touche, SDLK_x);
  EXPECT_EQ(script.evenements[6].touche, SDLK_ESCAPE);
  EXPECT_EQ(script.evenements[7].type, TypeEvenement::Fin);
  EXPECT_EQ(script.evenements[7].ms, 500u);
}

// NomTouche and LireScript must agree on each name. A name changed on one side only would make
// scripts written with the other unreadable.
TEST(Script, LesNomsDeToucheFontLAllerRetour) {
  for (SDLKey touche : {SDLK_UP, SDLK_DOWN, SDLK_LEFT, SDLK_RIGHT, SDLK_SPACE, SDLK_RETURN, SDLK_ESCAPE, SDLK_RSHIFT,
                        SDLK_a, SDLK_m, SDLK_z}) {
    const Script script = LireScript("10 press " + NomTouche(touche) + "\n");
    ASSERT_EQ(script.erreur, "") << NomTouche(touche);
    EXPECT_EQ(script.evenements[0].touche, touche);
  }
}

// The error is compared by its start only, so the end of the message may be reworded without
// touching these rows.
struct CasErrone {
  const char* texte;
  const char* debutErreur;
};

TEST(Script, UneLigneMalFormeeEstNommee) {
  const CasErrone cas[] = {
      {"0 press return\nabc press up\n", "ligne 2 : temps"},
      {"-5 press up\n", "ligne 1 : temps"},
      {"10 jump up\n", "ligne 1 : action inconnue"},
      {"10 press\n", "ligne 1 : touche inconnue"},
      {"10 press F1\n", "ligne 1 : touche inconnue"},
      {"10 press up now\n", "ligne 1 : texte en trop"},
      {"# ok\n\n10 end later\n", "ligne 3 : rien n'est attendu"},
      {"99999999999 press up\n", "ligne 1 : temps"},
  };
  for (const CasErrone& c : cas) {
    const Script script = LireScript(c.texte);
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    EXPECT_EQ(script.erreur.rfind(c.debutErreur, 0), 0u) << c.texte << " -> " << script.erreur;
    EXPECT_TRUE(script.evenements.empty());
  }
}

// Runs a command and returns its standard output and exit code.
std::pair<std::string, int> Executer(const std::string& commande) {
  std::string sortie;
  // popen hands the command to a shell, which is what lets the callers add redirections such as
  // 2>&1.
  FILE* flux = popen(commande.c_str(), "r");
  if (flux == nullptr) return {"", -1};
  // A line longer than the buffer arrives in several pieces, which the loop simply joins again.
  std::array<char, 4096> tampon;
  while (fgets(tampon.data(), tampon.size(), flux) != nullptr) sortie += tampon.data();
  // pclose waits for the command and returns its wait status, not its exit code. A process ended
  // by a signal has no exit code and gives -1, which no test here expects.
  const int statut = pclose(flux);
  return {sortie, WIFEXITED(statut) ? WEXITSTATUS(statut) : -1};
}

// The tool must be built before these tests run. If it is absent the shell answers 127, which
// differs from both 0 and 2, so the tests fail instead of passing by accident.
std::string OutilRejeu() { return std::string(VIRELUNE_DOSSIER_BUILD) + "/virelune-replay"; }

TEST(OutilRejeu, ScriptMalFormeRefuseAvantDeJouer) {
  DossierTemporaire dossier;
  const std::string niveau = dossier.Ecrire("n.lvl", "1 0 0 0 0 0 0\n");
  const std::string script = dossier.Ecrire("s.txt", "0 press return\n20 hop up\n");
  // The first line of this script is valid. Finding no "gagne" in the output shows that the tool
  // read the whole script before playing any of it.
  const auto [sortie, code] = Executer(OutilRejeu() + " " + niveau + " " + script + " 2>&1");
  EXPECT_EQ(code, 2);
  EXPECT_NE(sortie.find("ligne 2"), std::string::npos) << sortie;
  EXPECT_EQ(sortie.find("gagne"), std::string::npos);
}

TEST(OutilRejeu, DerniereLigneEnJSON) {
  DossierTemporaire dossier;
  const std::string niveau = dossier.Ecrire(
      "n.lvl", "1 0 0 0 0 0 0\n1 1 0 0 0 0 0\n1 1 1 0 0 0 0\n2 0 0 1 0 0 0\n3 0 0 -1 0 0 0\n4 1 0 0 0 0 0\n");
  const std::string script = dossier.Ecrire("s.txt", "0 press return\n100 press up\n700 end\n");
  const auto [sortie, code] = Executer(OutilRejeu() + " --level 3 --step 20 " + niveau + " " + script);
  ASSERT_EQ(code, 0);
  // Takes everything from the last brace to the end of the output, so anything printed after the
  // JSON line makes the comparison fail. Field order, spacing, rounding and the final newline are
  // all part of what is compared.
  const std::string derniere = sortie.substr(sortie.rfind('{'));
  EXPECT_EQ(derniere,
            "{\"gagne\": false, \"causeFin\": 0, \"niveauCourant\": 3, \"position\": [101, 100, 101], "
            "\"pesenteur\": [0, 0, -1], \"direction\": [1, 0, 0], \"nbClesPrises\": 0, \"tempsRestant\": 0.976667, "
            "\"menu\": false, \"actif\": true, \"ms\": 700}\n");
}

// Covers no argument, one missing, a step of zero, a level that is not a number and an unknown
// option. Files that cannot be read give the same code 2.
TEST(OutilRejeu, ArgumentsInvalides) {
  for (const char* arguments : {"", "un_seul", "--step 0 a b", "--level x a b", "--vite a b"}) {
    EXPECT_EQ(Executer(OutilRejeu() + " " + arguments + " 2>/dev/null").second, 2) << arguments;
  }
  EXPECT_EQ(Executer(OutilRejeu() + " /nonexistent.lvl /nonexistent.txt 2>/dev/null").second, 2);
}

}  // namespace
