// The running program's own file on Windows: the module's file name, in UTF-16 so that no folder name is lost.
#include "programme_en_cours.h"

#include <windows.h>

#include <vector>

std::filesystem::path ProgrammeEnCours() {
  // Long paths may pass MAX_PATH: the buffer grows until the whole name fits.
  for (DWORD taille = MAX_PATH; taille <= 32768; taille *= 2) {
    std::vector<wchar_t> nom(taille);
    const DWORD longueur = GetModuleFileNameW(nullptr, nom.data(), taille);
    if (longueur == 0) return std::filesystem::path();
    if (longueur < taille) return std::filesystem::path(std::wstring(nom.data(), longueur));
  }
  return std::filesystem::path();
}
