// virelune-replay: plays a level file through the real engine with simulated time and prints the end state.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include <GL/gl.h>

#include "donnees_installees.h"
#include "ligne_de_commande.h"
#include "moteursonore.h"
#include "rejeu.h"
#include "sdlglutils.h"

namespace {

const char* const USAGE =
    "usage : virelune-replay [--level N] [--step MS] [--watch] [--screenshot BMP_FILE] LEVEL_FILE SCRIPT_FILE\n";

bool LireEntier(const char* texte, Uint32* valeur) {
  char* fin = nullptr;
  const unsigned long lu = std::strtoul(texte, &fin, 10);
  if (fin == texte || *fin != '\0' || lu > 1000000) return false;
  *valeur = static_cast<Uint32>(lu);
  return true;
}

// Reads the options; returns false (with a message) on a malformed command line.
bool LireArguments(int argc, char** argv, OptionsRejeu* options, std::string* fichierScript,
                   std::string* fichierCapture) {
  int i = 1;
  for (; i < argc && std::strncmp(argv[i], "--", 2) == 0; ++i) {
    const std::string option = argv[i];
    if (option == "--watch") {
      options->regarder = true;
    } else if (option == "--screenshot" && i + 1 < argc) {
      *fichierCapture = argv[++i];
    } else if ((option == "--level" || option == "--step") && i + 1 < argc) {
      Uint32* cible = option == "--level" ? &options->niveau : &options->pas;
      if (!LireEntier(argv[++i], cible) || (option == "--step" && *cible == 0)) {
        fprintf(stderr, "valeur invalide pour %s : %s\n", option.c_str(), argv[i]);
        return false;
      }
    } else {
      fprintf(stderr, "valeur manquante pour %s\n", option.c_str());
      return false;
    }
  }
  if (argc - i != 2) return false;
  options->fichierNiveau = argv[i];
  *fichierScript = argv[i + 1];
  return true;
}

// The files named on the command line stay valid once the tool works from the game's data folder.
void PreparerLesChemins(OptionsRejeu* options, std::string* fichierScript, std::string* fichierCapture) {
  options->fichierNiveau = CheminALire(options->fichierNiveau);
  *fichierScript = CheminALire(*fichierScript);
  *fichierCapture = CheminAEcrire(*fichierCapture);
  AllerAuxDonnees();
}

// Saves the last frame shown, read from the back buffer where it was drawn: the software renderers the tool
// runs on (Mesa's, also under Wine) copy it to the window at the swap and leave it in place, while the front
// buffer of a window reads black under Wine.
bool Capturer(const std::string& fichier) {
  glReadBuffer(GL_BACK);
  return takeScreenshot(fichier.c_str()) == 0;
}

}  // namespace

int main(int argc, char** argv) {
  const int verdict = VerifierLigneDeCommande(
      argc, argv, USAGE, {{"--level", true}, {"--step", true}, {"--watch", false}, {"--screenshot", true}});
  if (verdict != LIGNE_A_LIRE) return verdict;
  OptionsRejeu options;
  std::string fichierScript;
  std::string fichierCapture;
  if (!LireArguments(argc, argv, &options, &fichierScript, &fichierCapture)) {
    fputs(USAGE, stderr);
    return CODE_LIGNE_REFUSEE;
  }
  // Only a watching person hears the game.
  if (!options.regarder) MoteurSonore::SansSortieSonore();
  PreparerLesChemins(&options, &fichierScript, &fichierCapture);
  if (FILE* niveau = fopen(options.fichierNiveau.c_str(), "rb")) {
    fclose(niveau);
  } else {
    fprintf(stderr, "impossible d'ouvrir le niveau %s\n", options.fichierNiveau.c_str());
    return 2;
  }
  const Script script = LireFichierScript(fichierScript);
  if (!script.erreur.empty()) {
    fprintf(stderr, "%s : %s\n", fichierScript.c_str(), script.erreur.c_str());
    return 2;
  }
  Rejeu rejeu(options);
  rejeu.Jouer(script);
  if (!fichierCapture.empty() && !Capturer(fichierCapture)) {
    fprintf(stderr, "capture impossible : %s\n", fichierCapture.c_str());
    return 1;
  }
  printf("%s\n", EnJSON(rejeu.Etat()).c_str());
  return 0;
}
