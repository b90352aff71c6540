// Entry point of the game: builds the one engine and runs the main loop until Quit.
#include <SDL.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "horloge.h"
#include "moteurdejeu.h"

MoteurDeJeu* leMoteur = nullptr;

void Quit() {
  if (leMoteur != nullptr) delete leMoteur;
  exit(0);
}

// Hands one event to the engine; the window's close button ends the program at once.
static void RouterEvenement(const SDL_Event& evenement) {
  switch (evenement.type) {
    case SDL_KEYDOWN:
      leMoteur->EventVersClavier(evenement, true);
      break;
    case SDL_KEYUP:
      leMoteur->EventVersClavier(evenement, false);
      break;
    case SDL_MOUSEBUTTONDOWN:
      leMoteur->EventVersSouris(evenement, true);
      break;
    case SDL_QUIT:
      Quit();
      break;
    default:
      break;
  }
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
  printf("Dossier des données introuvable : %s (lancez le jeu depuis le dossier qui contient data/ et sons/)\n",
         (ici / "data").string().c_str());
}

extern "C" int SDL_main(int, char**) {
  SignalerDonneesAbsentes();
  EcouterSignauxDeFin();
  leMoteur = new MoteurDeJeu();
  for (;;) {
    if (!leMoteur->m_actif) Quit();
    SDL_Event evenement;
    while (SDL_PollEvent(&evenement)) RouterEvenement(evenement);
    if (finDemandee != 0) Quit();
    leMoteur->Maj(LireTicks());
  }
}

// SDL 1.2 only renames main to SDL_main on some platforms; elsewhere the program starts here.
#ifndef main
int main(int argc, char** argv) { return SDL_main(argc, argv); }
#endif
