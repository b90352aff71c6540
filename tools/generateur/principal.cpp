// Entry point of the asset generator: writes every data file of the game under the folder it is given.
#include "atelier.h"
#include "icones.h"
#include "modeles.h"
#include "niveaux.h"
#include "sons.h"
#include "textures.h"

#include <cstdio>
#include <exception>

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage : %s DOSSIER_RACINE\n", argv[0]);
    return 2;
  }
  try {
    Atelier atelier(argv[1]);
    GenererCiel(atelier);
    GenererCaisse(atelier);
    GenererObjets(atelier);
    GenererPeaux(atelier);
    GenererInterface(atelier);
    GenererPolice(atelier);
    GenererModeles(atelier);
    GenererEffets(atelier);
    GenererMusique(atelier);
    GenererNiveaux(atelier);
    GenererPlanche(atelier);
    // After the review sheet, which shows the game's own pictures: the icons belong to the packaging.
    GenererIcones(atelier);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "virelune-generateur : %s\n", e.what());
    return 1;
  }
  return 0;
}
