// Entry point of the game in the browser: the engine set up over the first display frames, then played
// one pass per display frame until Quit.
#include <cstdlib>

#include "boucle_web.h"
#include "boucledejeu.h"
#include "moteurdejeu.h"

MoteurDeJeu* leMoteur = nullptr;

// The browser's loop keeps the program alive: ending it hands the page the exit code 0.
void Quit() {
  delete leMoteur;
  leMoteur = nullptr;
  TerminerProgrammeWeb();
  std::exit(0);
}

// One pass of the game, made at the first, once the engine is set up.
static void UnePasse() {
  static BoucleDeJeu boucle(*leMoteur, BoucleDeJeu::TOUTES_LES_ENTREES);
  if (!boucle.Passe()) Quit();
}

int main() {
  // The data are the page's own preloaded files, and the browser sends no signal: the game starts at once.
  LancerBoucleWeb(new MoteurDeJeu(1, "", false), UnePasse);
}
