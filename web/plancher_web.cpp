// The renderer's floor in the browser: the game's window, then one textured quad per display frame.
#include <emscripten.h>

#include "image_plancher.h"
#include "ouverturefenetre.h"

namespace {
ImagePlancher* g_plancher = nullptr;

void Image() { g_plancher->Dessine(); }
}  // namespace

int main() {
  OuvrirFenetreDeJeu();
  g_plancher = new ImagePlancher();
  emscripten_set_main_loop(Image, 0, 1);
  return 0;
}
