// Test support: the shipped level files by number, written out in full, so that a test never builds a path
// with the game's own expression.
#ifndef VIRELUNE_TESTS_NIVEAUX_LIVRES_H
#define VIRELUNE_TESTS_NIVEAUX_LIVRES_H

#include <string>

inline const char* const FICHIERS_NIVEAUX_LIVRES[] = {
    "data/niveaux/niveau1.lvl", "data/niveaux/niveau2.lvl", "data/niveaux/niveau3.lvl",
    "data/niveaux/niveau4.lvl", "data/niveaux/niveau5.lvl", "data/niveaux/niveau6.lvl",
};

// The file of shipped level numero, 1 to 6.
inline std::string FichierNiveauLivre(int numero) { return FICHIERS_NIVEAUX_LIVRES[numero - 1]; }

#endif
