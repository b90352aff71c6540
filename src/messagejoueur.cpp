// Set-up messages on the standard output, where the terminal or the desktop's log shows them.
#include "messagejoueur.h"

#include <cstdio>

void AfficherMessageJoueur(const char* texte) {
  std::printf("%s\n", texte);
  std::fflush(stdout);
}
