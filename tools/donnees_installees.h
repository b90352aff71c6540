// Lets the installed tools run from any folder: file arguments made absolute, the game's data folder made current.
#ifndef VIRELUNE_OUTILS_DONNEES_INSTALLEES_H
#define VIRELUNE_OUTILS_DONNEES_INSTALLEES_H

#include <string>

// A file argument to read: its absolute form when it names a file from the working directory, so that it
// stays valid after AllerAuxDonnees; otherwise unchanged, to be read from the game's data folder (so
// data/niveaux/niveau2.lvl names the installed level from anywhere).
std::string CheminALire(const std::string& chemin);

// A level argument to read: a share link (see LienNiveau) is decoded into a temporary level file, removed
// when the program ends, whose path goes in *chemin; a file name becomes CheminALire's. False, with the
// link's fault on the error output, for a link that cannot be read.
bool NiveauALire(const std::string& argument, std::string* chemin);

// A file argument to write: always its absolute form, since the file need not exist yet.
std::string CheminAEcrire(const std::string& chemin);

// The game reads its assets relative to the working directory. When that has no data/ folder, moves to the
// installed game's data folder, found from this program's own location (bin/../share/virelune). Returns
// false, with a line on the error output, when neither has data/; the working directory is then unchanged.
bool AllerAuxDonnees();

#endif
