// virelune-bench-jeu: the game's own start-up in a fresh process, timed to its first frame, or its peak memory.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "horloge.h"
#include "mesure.h"
#include "moteurdejeu.h"
#include "partie.h"

namespace {

const char* const USAGE = "usage : virelune-bench-jeu premiere-image | memoire RECHARGES\n";
// Frames drawn on level 1 before its peak memory is read.
const int IMAGES_NIVEAU = 100;
const long MAX_RECHARGES = 100000;

// Starts exactly as the game's main loop does, real time included, and prints the monotonic time
// (milliseconds) right after the first frame's buffer swap.
int PremiereImage() {
  MoteurDeJeu* moteur = new MoteurDeJeu();
  SDL_Event evenement;
  while (SDL_PollEvent(&evenement)) {
  }
  moteur->Maj(LireTicks());
  std::printf("premiere_image_ms %.3f\n", MaintenantMs());
  std::fflush(stdout);
  delete moteur;
  return 0;
}

// Peak memory after playing level 1, then after the given number of reloads, each followed by a frame.
int Memoire(long recharges) {
  PartieMesuree partie;
  partie.Commencer();
  for (int i = 0; i < IMAGES_NIVEAU; ++i) partie.Image();
  std::printf("rss_mb %.3f\ntas_mb %.3f\n", PicMemoireMo(), TasUtiliseMo());
  for (long i = 0; i < recharges; ++i) {
    partie.Recharger();
    partie.Image();
  }
  std::printf("rss_recharges_mb %.3f\ntas_recharges_mb %.3f\n", PicMemoireMo(), TasUtiliseMo());
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string mode = argc > 1 ? argv[1] : "";
  if (mode == "premiere-image" && argc == 2) return PremiereImage();
  if (mode == "memoire" && argc == 3) {
    char* fin = nullptr;
    const long recharges = std::strtol(argv[2], &fin, 10);
    if (*fin == '\0' && recharges >= 0 && recharges <= MAX_RECHARGES) return Memoire(recharges);
  }
  std::fputs(USAGE, stderr);
  return 2;
}
