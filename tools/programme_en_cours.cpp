// The running program's own file on Linux, through the link the kernel keeps to it.
#include "programme_en_cours.h"

#include <system_error>

std::filesystem::path ProgrammeEnCours() {
  std::error_code erreur;
  const std::filesystem::path programme = std::filesystem::read_symlink("/proc/self/exe", erreur);
  return erreur ? std::filesystem::path() : programme;
}
