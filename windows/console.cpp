// The tools' UTF-8 output relayed to the console in UTF-16 (see console.h).
#include "console.h"

#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

// Written by the program's end after everything else: a byte no UTF-8 text holds, the relay's last.
const char FIN_DU_RELAIS = '\xff';
const DWORD ATTENTE_FIN_MS = 5000;  // longest wait for the console to take the last lines

struct Relais {
  HANDLE console = nullptr;   // the console the stream went to
  HANDLE lecture = nullptr;   // the pipe's end the thread reads
  HANDLE ecriture = nullptr;  // a handle of the pipe's other end, kept for the last byte
  HANDLE fil = nullptr;
};

Relais relais[2];  // standard output, standard error

// How many bytes at the end of the text begin a UTF-8 sequence that the next read completes.
size_t SequenceIncomplete(const std::string& texte) {
  for (size_t recul = 1; recul <= 3 && recul <= texte.size(); ++recul) {
    const unsigned char octet = static_cast<unsigned char>(texte[texte.size() - recul]);
    if ((octet & 0xC0) == 0x80) continue;  // a continuation byte: look further back
    const size_t longueur = octet >= 0xF0 ? 4 : octet >= 0xE0 ? 3 : octet >= 0xC0 ? 2 : 1;
    return longueur > recul ? recul : 0;
  }
  return 0;
}

void Montrer(HANDLE console, const std::string& texte) {
  if (texte.empty()) return;
  const int longueur = MultiByteToWideChar(CP_UTF8, 0, texte.data(), static_cast<int>(texte.size()), nullptr, 0);
  if (longueur <= 0) return;
  std::wstring large(static_cast<size_t>(longueur), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, texte.data(), static_cast<int>(texte.size()), &large[0], longueur);
  DWORD ecrits = 0;
  WriteConsoleW(console, large.data(), static_cast<DWORD>(large.size()), &ecrits, nullptr);
}

DWORD WINAPI Relayer(void* parametre) {
  const Relais& r = *static_cast<const Relais*>(parametre);
  std::string enAttente;
  char tampon[4096];
  DWORD lus = 0;
  while (ReadFile(r.lecture, tampon, sizeof tampon, &lus, nullptr) && lus > 0) {
    enAttente.append(tampon, lus);
    const size_t fin = enAttente.find(FIN_DU_RELAIS);
    if (fin != std::string::npos) {
      Montrer(r.console, enAttente.substr(0, fin));
      return 0;
    }
    const size_t garde = SequenceIncomplete(enAttente);
    Montrer(r.console, enAttente.substr(0, enAttente.size() - garde));
    enAttente.erase(0, enAttente.size() - garde);
  }
  return 0;
}

// Once the program has written everything: each relay shows what the pipe still holds, then stops.
void FinirLesRelais() {
  std::fflush(nullptr);
  for (Relais& r : relais) {
    if (r.fil == nullptr) continue;
    DWORD ecrits = 0;
    WriteFile(r.ecriture, &FIN_DU_RELAIS, 1, &ecrits, nullptr);
    WaitForSingleObject(r.fil, ATTENTE_FIN_MS);
  }
}

// Sends the stream's descriptor into a new pipe read by a relay thread, when it is a console.
bool Detourner(int descripteur, DWORD standard, Relais* r) {
  HANDLE standardActuel = GetStdHandle(standard);
  DWORD mode = 0;
  if (standardActuel == nullptr || standardActuel == INVALID_HANDLE_VALUE || !GetConsoleMode(standardActuel, &mode))
    return false;
  // The descriptor's own handle is closed when the pipe takes its place: the relay keeps a copy.
  HANDLE console = nullptr;
  if (!DuplicateHandle(GetCurrentProcess(), standardActuel, GetCurrentProcess(), &console, 0, FALSE,
                       DUPLICATE_SAME_ACCESS))
    return false;
  HANDLE lecture = nullptr;
  HANDLE ecriture = nullptr;
  if (!CreatePipe(&lecture, &ecriture, nullptr, 0)) {
    CloseHandle(console);
    return false;
  }
  const int nouveau = _open_osfhandle(reinterpret_cast<intptr_t>(ecriture), _O_WRONLY | _O_TEXT);
  if (nouveau < 0 || _dup2(nouveau, descripteur) != 0) {
    if (nouveau >= 0) _close(nouveau);
    CloseHandle(lecture);
    CloseHandle(console);
    return false;
  }
  // The descriptor holds its own duplicate of the pipe's end now; this one stays for the last byte.
  r->ecriture = reinterpret_cast<HANDLE>(_get_osfhandle(nouveau));
  SetStdHandle(standard, reinterpret_cast<HANDLE>(_get_osfhandle(descripteur)));
  r->console = console;
  r->lecture = lecture;
  r->fil = CreateThread(nullptr, 0, Relayer, r, 0, nullptr);
  return r->fil != nullptr;
}

}  // namespace

void AfficherLaSortieEnUnicode() {
  bool detournee = Detourner(_fileno(stdout), STD_OUTPUT_HANDLE, &relais[0]);
  detournee = Detourner(_fileno(stderr), STD_ERROR_HANDLE, &relais[1]) || detournee;
  if (!detournee) return;
  // A console shows each line as it comes, as it did before the pipe.
  std::setvbuf(stdout, nullptr, _IONBF, 0);
  std::atexit(FinirLesRelais);
}
