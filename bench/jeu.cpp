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

// Prints the peak memory and the heap in use under the two names; false when the peak cannot be read.
bool ImprimerMemoire(const char* nomPic, const char* nomTas) {
  const double pic = PicMemoireMo();
  if (pic < 0) {
    std::fputs("virelune-bench-jeu : VmHWM illisible dans /proc/self/status\n", stderr);
    return false;
  }
  std::printf("%s %.3f\n%s %.3f\n", nomPic, pic, nomTas, TasUtiliseMo());
  return true;
}

// Peak memory after playing level 1, then after the given number of reloads, each followed by a frame.
// Exit code 1 when level 1 does not start or a reading is missing.
int Memoire(long recharges) {
  PartieMesuree partie;
  if (!partie.Commencer()) return 1;
  for (int i = 0; i < IMAGES_NIVEAU; ++i) partie.Image();
  if (!ImprimerMemoire("rss_mb", "tas_mb")) return 1;
  for (long i = 0; i < recharges; ++i) {
    partie.Recharger();
    partie.Image();
  }
  return ImprimerMemoire("rss_recharges_mb", "tas_recharges_mb") ? 0 : 1;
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
