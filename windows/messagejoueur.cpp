// Set-up messages of the Windows games: a GUI program has no console, so the text also goes in a message box.
#include "messagejoueur.h"

#include <windows.h>

#include <cstdio>
#include <string>

namespace {

// The game's texts are UTF-8; Windows shows UTF-16.
std::wstring EnUtf16(const char* texte) {
  const int longueur = MultiByteToWideChar(CP_UTF8, 0, texte, -1, nullptr, 0);
  if (longueur <= 0) return std::wstring();
  std::wstring large(static_cast<size_t>(longueur), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, texte, -1, &large[0], longueur);
  large.resize(static_cast<size_t>(longueur - 1));
  return large;
}

}  // namespace

// The Windows game moves to its own folder before it starts, so there the folders belong beside the program, as
// the zip and the installer put them.
const char* const CONSEIL_DONNEES_ABSENTES =
    "remettez les dossiers data et sons à côté de virelune.exe, comme dans le zip du jeu";

void AfficherMessageJoueur(const char* texte) {
  std::printf("%s\n", texte);
  std::fflush(stdout);
  MessageBoxW(nullptr, EnUtf16(texte).c_str(), L"Virelune", MB_OK | MB_ICONERROR | MB_SETFOREGROUND);
}
