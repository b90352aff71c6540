// The running program's own file, from which the installed tools find the game's data.
#ifndef VIRELUNE_OUTILS_PROGRAMME_EN_COURS_H
#define VIRELUNE_OUTILS_PROGRAMME_EN_COURS_H

#include <filesystem>

// The program's absolute path; empty when the system cannot say. Linux reads the link the kernel keeps to it
// (programme_en_cours.cpp), Windows asks for the module's file name (windows/programme_en_cours.cpp).
std::filesystem::path ProgrammeEnCours();

#endif
