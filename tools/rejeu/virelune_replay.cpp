// virelune-replay: plays a level file through the real engine with simulated time and prints the end state.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "donnees_installees.h"
#include "entetes_gl.h"
#include "ligne_de_commande.h"
#include "moteursonore.h"
#include "rejeu.h"
#include "sdlglutils.h"

namespace {

const char* const USAGE =
    "usage : virelune-replay [--level N] [--step MS] [--watch] [--audio] [--screenshot BMP_FILE] [--sounds FILE]\n"
    "                        LEVEL_FILE SCRIPT_FILE\n"
    "  --audio : les sons joués à la sortie audio, sans suivre le temps réel (pour l'écoute des essais)\n";

bool LireEntier(const char* texte, Uint32* valeur) {
  char* fin = nullptr;
  const unsigned long lu = std::strtoul(texte, &fin, 10);
  if (fin == texte || *fin != '\0' || lu > 1000000) return false;
  *valeur = static_cast<Uint32>(lu);
  return true;
}

// Reads the options; returns false (with a message) on a malformed command line.
bool LireArguments(int argc, char** argv, OptionsRejeu* options, std::string* fichierScript,
                   std::string* fichierCapture, std::string* fichierSons, bool* audio) {
  int i = 1;
  for (; i < argc && std::strncmp(argv[i], "--", 2) == 0; ++i) {
    const std::string option = argv[i];
    if (option == "--watch") {
      options->regarder = true;
    } else if (option == "--audio") {
      *audio = true;
    } else if (option == "--screenshot" && i + 1 < argc) {
      *fichierCapture = argv[++i];
    } else if (option == "--sounds" && i + 1 < argc) {
      *fichierSons = argv[++i];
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
void PreparerLesChemins(OptionsRejeu* options, std::string* fichierScript, std::string* fichierCapture,
                        std::string* fichierSons) {
  options->fichierNiveau = CheminALire(options->fichierNiveau);
  *fichierScript = CheminALire(*fichierScript);
  *fichierCapture = CheminAEcrire(*fichierCapture);
  *fichierSons = CheminAEcrire(*fichierSons);
  AllerAuxDonnees();
}

// Saves the last frame shown, read from the back buffer where it was drawn: the software renderers the tool
// runs on (Mesa's, also under Wine) copy it to the window at the swap and leave it in place, while the front
// buffer of a window reads black under Wine.
bool Capturer(const std::string& fichier) {
  glReadBuffer(GL_BACK);
  return takeScreenshot(fichier.c_str()) == 0;
}

// Writes what the audio output played, as RythmeSonore::Journal gives it.
bool EcrireJournal(const std::string& fichier, const RythmeSonore& rythme) {
  FILE* sortie = fopen(fichier.c_str(), "wb");
  if (sortie == nullptr) return false;
  const std::string journal = rythme.Journal();
  const bool ecrit = fwrite(journal.data(), 1, journal.size(), sortie) == journal.size();
  return fclose(sortie) == 0 && ecrit;
}

}  // namespace

int main(int argc, char** argv) {
  const int verdict = VerifierLigneDeCommande(argc, argv, USAGE,
                                              {{"--level", true},
                                               {"--step", true},
                                               {"--watch", false},
                                               {"--audio", false},
                                               {"--screenshot", true},
                                               {"--sounds", true}});
  if (verdict != LIGNE_A_LIRE) return verdict;
  OptionsRejeu options;
  std::string fichierScript;
  std::string fichierCapture;
  std::string fichierSons;
  bool audio = false;
  if (!LireArguments(argc, argv, &options, &fichierScript, &fichierCapture, &fichierSons, &audio)) {
    fputs(USAGE, stderr);
    return CODE_LIGNE_REFUSEE;
  }
  // Only a watching person, a listening test or the recording of what the mixer plays hears the game.
  if (!options.regarder && !audio && fichierSons.empty()) MoteurSonore::SansSortieSonore();
  PreparerLesChemins(&options, &fichierScript, &fichierCapture, &fichierSons);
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
  std::unique_ptr<RythmeSonore> rythme;
  if (!fichierSons.empty()) rythme = std::make_unique<RythmeSonore>();
  options.rythme = rythme.get();
  std::string json;
  {
    Rejeu rejeu(options);
    rejeu.Jouer(script);
    if (!fichierCapture.empty() && !Capturer(fichierCapture)) {
      fprintf(stderr, "capture impossible : %s\n", fichierCapture.c_str());
      return 1;
    }
    json = EnJSON(rejeu.Etat());
  }
  if (rythme != nullptr && !EcrireJournal(fichierSons, *rythme)) {
    fprintf(stderr, "écriture impossible : %s\n", fichierSons.c_str());
    return 1;
  }
  printf("%s\n", json.c_str());
  return 0;
}
