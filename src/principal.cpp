// Entry point of the game: builds the one engine and runs the main loop until Quit.
#include <SDL.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "boucledejeu.h"
#include "messagejoueur.h"
#include "moteurdejeu.h"

MoteurDeJeu* leMoteur = nullptr;

void Quit() {
  delete leMoteur;
  leMoteur = nullptr;
  exit(0);
}

// Set by SIGTERM or SIGINT; the main loop then ends the program as the window's close button does.
static volatile std::sig_atomic_t finDemandee = 0;

static void NoterFinDemandee(int) { finDemandee = 1; }

// Installed before SDL starts, which then leaves them in place. A signal that the parent asked to ignore
// (a background job of a script) stays ignored, as every program does.
static void EcouterSignauxDeFin() {
  for (const int numero : {SIGTERM, SIGINT}) {
    if (std::signal(numero, NoterFinDemandee) == SIG_IGN) std::signal(numero, SIG_IGN);
  }
}

// The game reads every asset relative to the working directory: say so plainly when it is the wrong one.
static void SignalerDonneesAbsentes() {
  std::error_code erreur;
  if (std::filesystem::is_directory("data", erreur)) return;
  const std::filesystem::path ici = std::filesystem::current_path(erreur);
  const std::string message =
      "Dossier des données introuvable : " + (ici / "data").u8string() + " (" + CONSEIL_DONNEES_ABSENTES + ")";
  AfficherMessageJoueur(message.c_str());
}

// One pass of the main loop; a signal to end closes the game as the window's close button does.
static void UnePasse() {
  static BoucleDeJeu boucle(*leMoteur, BoucleDeJeu::TOUTES_LES_ENTREES);
  if (finDemandee != 0 || !boucle.Passe()) Quit();
}

extern "C" int SDL_main(int, char**) {
  SignalerDonneesAbsentes();
  EcouterSignauxDeFin();
  leMoteur = new MoteurDeJeu();
  for (;;) UnePasse();
}

// SDL 1.2 only renames main to SDL_main on some platforms; elsewhere the program starts here.
#ifndef main
int main(int argc, char** argv) { return SDL_main(argc, argv); }
#endif
