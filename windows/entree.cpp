// Where every Windows program starts: the C runtime's main, which hands over to the program's SDL_main.
// SDL's own entry library is not linked: it would send the standard output and error to files in the
// program's folder, and the game writes no file.
#include <SDL.h>
#include <windows.h>

#include <filesystem>
#include <system_error>

#include "console.h"
#include "programme_en_cours.h"

#undef main

namespace {

// The game reads its assets relative to the working directory, and its data/ and sons/ lie beside the .exe
// whatever folder a shortcut, a double click or a command prompt starts it from. The tools keep the folder
// they were started in, for the files named on their command line, and find the data themselves.
void AllerAuDossierDuProgramme() {
  const std::filesystem::path programme = ProgrammeEnCours();
  if (programme.empty()) return;
  std::error_code erreur;
  std::filesystem::current_path(programme.parent_path(), erreur);
}

}  // namespace

int main(int argc, char** argv) {
  if (VIRELUNE_PROGRAMME_CONSOLE) AfficherLaSortieEnUnicode();
  if (VIRELUNE_VA_A_SES_DONNEES) AllerAuDossierDuProgramme();
  SDL_SetModuleHandle(GetModuleHandle(nullptr));
  return SDL_main(argc, argv);
}
