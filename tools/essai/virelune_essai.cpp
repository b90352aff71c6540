// virelune-essai: plays a level file in the game's window with the keyboard or a pad, the same file after each end.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "donnees_installees.h"
#include "essai.h"
#include "ligne_de_commande.h"
#include "moteurdejeu.h"

namespace {

const char* const USAGE =
    "usage : virelune-essai [--level N] FICHIER_NIVEAU\n"
    "  FICHIER_NIVEAU : un fichier .lvl, ou le lien d'un niveau partagé (…#niveau=…)\n"
    "  joue le fichier comme le jeu jouerait le niveau N (1 par défaut, qui ouvre le menu) ;\n"
    "  gagné ou perdu, entrée rejoue le même fichier, échap recommence, x quitte\n";

// Takes an optional --level pair, then exactly one file; without the option *niveau keeps the
// caller's value.
bool LireArguments(int argc, char** argv, Uint32* niveau, std::string* fichier) {
  int i = 1;
  if (i + 1 < argc && std::strcmp(argv[i], "--level") == 0) {
    char* fin = nullptr;
    const unsigned long lu = std::strtoul(argv[i + 1], &fin, 10);
    // Refuses text with no digits, trailing characters as in "2x", and "-1", which strtoul wraps
    // to a huge value above the upper bound.
    if (fin == argv[i + 1] || *fin != '\0' || lu < 1 || lu > NOMBRE_NIVEAUX) return false;
    *niveau = static_cast<Uint32>(lu);
    i += 2;
  }
  // With "--level 3" alone, i reaches 3 and argc is 3, so the missing file is refused here.
  if (argc - i != 1) return false;
  *fichier = argv[i];
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  const int verdict = VerifierLigneDeCommande(argc, argv, USAGE, {{"--level", true}});
  if (verdict != LIGNE_A_LIRE) return verdict;
  Uint32 niveau = 1;
  std::string fichier;
  if (!LireArguments(argc, argv, &niveau, &fichier)) {
    std::fputs(USAGE, stderr);
    return CODE_LIGNE_REFUSEE;
  }
  // Must precede AllerAuxDonnees, which may change the working directory that a relative argument
  // is resolved against.
  if (!NiveauALire(fichier, &fichier)) return 2;
  AllerAuxDonnees();
  // Tested after the move, since a name left relative is looked up in the data folder.
  if (FILE* lisible = std::fopen(fichier.c_str(), "rb")) {
    std::fclose(lisible);
  } else {
    std::fprintf(stderr, "impossible d'ouvrir le niveau %s\n", fichier.c_str());
    return 2;
  }
  Essai essai(niveau, fichier);
  // Passe does each frame's work, so the body stays empty.
  while (essai.Passe()) {
  }
  return 0;
}
