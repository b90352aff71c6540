// virelune-bench-plancher: the renderer's floor in a fresh process, the game's window and GL set-up with one quad a
// frame.
#include <cstdio>
#include <string>

#include "image_plancher.h"
#include "mesure.h"
#include "ouverturefenetre.h"

namespace {

const char* const USAGE = "usage : virelune-bench-plancher premiere-image | memoire\n";
// Frames drawn before the peak memory is read, as many as the game draws on level 1.
const int IMAGES_MEMOIRE = 100;

int PremiereImage() {
  OuvrirFenetreDeJeu();
  const ImagePlancher plancher;
  plancher.Dessine();
  std::printf("premiere_image_ms %.3f\n", MaintenantMs());
  return 0;
}

int Memoire() {
  OuvrirFenetreDeJeu();
  const ImagePlancher plancher;
  for (int i = 0; i < IMAGES_MEMOIRE; ++i) plancher.Dessine();
  const double pic = PicMemoireMo();
  if (pic < 0) {
    std::fputs("virelune-bench-plancher : VmHWM illisible dans /proc/self/status\n", stderr);
    return 1;
  }
  std::printf("rss_mb %.3f\n", pic);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string mode = argc == 2 ? argv[1] : "";
  if (mode == "premiere-image") return PremiereImage();
  if (mode == "memoire") return Memoire();
  std::fputs(USAGE, stderr);
  return 2;
}
