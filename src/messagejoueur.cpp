// Set-up messages on the standard output, where the terminal or the desktop's log shows them.
#include "messagejoueur.h"

#include <cstdio>

const char* const CONSEIL_DONNEES_ABSENTES = "lancez le jeu depuis le dossier qui contient data/ et sons/";

void AfficherMessageJoueur(const char* texte) {
  std::printf("%s\n", texte);
  std::fflush(stdout);
}
