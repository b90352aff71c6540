// virelune-replay: plays a level file through the real engine with simulated time and prints the end state.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "rejeu.h"

namespace {

const char* const USAGE =
    "usage : virelune-replay [--level N] [--step MS] [--watch] LEVEL_FILE SCRIPT_FILE\n";

bool LireEntier(const char* texte, Uint32* valeur) {
  char* fin = nullptr;
  const unsigned long lu = std::strtoul(texte, &fin, 10);
  if (fin == texte || *fin != '\0' || lu > 1000000) return false;
  *valeur = static_cast<Uint32>(lu);
  return true;
}

// Reads the options; returns false (with a message) on a malformed command line.
bool LireArguments(int argc, char** argv, OptionsRejeu* options, std::string* fichierScript) {
  int i = 1;
  for (; i < argc && std::strncmp(argv[i], "--", 2) == 0; ++i) {
    const std::string option = argv[i];
    if (option == "--watch") {
      options->regarder = true;
    } else if ((option == "--level" || option == "--step") && i + 1 < argc) {
      Uint32* cible = option == "--level" ? &options->niveau : &options->pas;
      if (!LireEntier(argv[++i], cible) || (option == "--step" && *cible == 0)) {
        fprintf(stderr, "valeur invalide pour %s : %s\n", option.c_str(), argv[i]);
        return false;
      }
    } else {
      fprintf(stderr, "option inconnue : %s\n", option.c_str());
      return false;
    }
  }
  if (argc - i != 2) return false;
  options->fichierNiveau = argv[i];
  *fichierScript = argv[i + 1];
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  OptionsRejeu options;
  std::string fichierScript;
  if (!LireArguments(argc, argv, &options, &fichierScript)) {
    fputs(USAGE, stderr);
    return 2;
  }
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
  const EtatFinal etat = Rejouer(options, script);
  printf("%s\n", EnJSON(etat).c_str());
  return 0;
}
