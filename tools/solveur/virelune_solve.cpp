// virelune-solve: proves a level winnable and prints the fastest confirmed script for virelune-replay.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include <unistd.h>

#include "donnees_installees.h"
#include "ligne_de_commande.h"
#include "moteurdejeu.h"
#include "moteursonore.h"
#include "solveur.h"

namespace {

const char* const USAGE =
    "usage : virelune-solve [--level N] [--stats] LEVEL_FILE\n"
    "  LEVEL_FILE : un fichier .lvl, ou le lien d'un niveau partagé (…#niveau=…)\n"
    "  --stats : après le script, une ligne JSON sur le niveau (temps, coups du plan, pesenteurs,\n"
    "            états atteints et impasses dans le compte à rebours)\n";

bool LireArguments(int argc, char** argv, OptionsRejeu* options, Etendue* etendue) {
  int i = 1;
  for (; i < argc && std::strncmp(argv[i], "--", 2) == 0; ++i) {
    if (std::strcmp(argv[i], "--stats") == 0) {
      *etendue = Etendue::CompteARebours;
      continue;
    }
    if (std::strcmp(argv[i], "--level") != 0 || i + 1 >= argc) return false;
    char* fin = nullptr;
    const unsigned long niveau = std::strtoul(argv[++i], &fin, 10);
    if (fin == argv[i] || *fin != '\0' || niveau < 1 || niveau > NOMBRE_NIVEAUX) return false;
    options->niveau = static_cast<Uint32>(niveau);
  }
  if (argc - i != 1) return false;
  options->fichierNiveau = argv[i];
  return true;
}

// The game prints its diagnostics on the standard output; while the engine plays they go to the
// standard error instead, so that the standard output carries nothing but the script.
FILE* GarderSortiePourLeScript() {
  std::fflush(stdout);
  const int sortie = dup(STDOUT_FILENO);
  if (sortie < 0) return stdout;
  dup2(STDERR_FILENO, STDOUT_FILENO);
  FILE* script = fdopen(sortie, "w");
  return script != nullptr ? script : stdout;
}

}  // namespace

int main(int argc, char** argv) {
  const int verdict = VerifierLigneDeCommande(argc, argv, USAGE, {{"--level", true}, {"--stats", false}});
  if (verdict != LIGNE_A_LIRE) return verdict;
  // The plans are proved in silence.
  MoteurSonore::SansSortieSonore();
  OptionsRejeu options;
  Etendue etendue = Etendue::Plan;
  if (!LireArguments(argc, argv, &options, &etendue)) {
    std::fputs(USAGE, stderr);
    return CODE_LIGNE_REFUSEE;
  }
  // Installed, the solver runs from any folder: the level stays found and the game's data become current.
  const std::string nomDuNiveau = options.fichierNiveau;  // as typed, for the messages
  if (!NiveauALire(options.fichierNiveau, &options.fichierNiveau)) return 2;
  AllerAuxDonnees();
  FILE* sortieScript = GarderSortiePourLeScript();
  const Solution solution = Resoudre(options, etendue);
  for (const Remarque& remarque : solution.remarques) {
    if (remarque.ligne > 0) {
      std::fprintf(stderr, "%s:%d: avertissement : %s\n", nomDuNiveau.c_str(), remarque.ligne, remarque.texte.c_str());
    } else {
      std::fprintf(stderr, "%s: avertissement : %s\n", nomDuNiveau.c_str(), remarque.texte.c_str());
    }
  }
  if (!solution.gagne) {
    std::fprintf(stderr, "%s: impossible à gagner : %s\n", nomDuNiveau.c_str(), solution.raison.c_str());
    return 1;
  }
  std::fputs(solution.script.c_str(), sortieScript);
  if (etendue == Etendue::CompteARebours) std::fprintf(sortieScript, "%s\n", StatistiquesEnJSON(solution).c_str());
  std::fflush(sortieScript);
  return 0;
}
