// Fuzz support: the fuzzer's bytes written to a file, since the game's readers take a file path.
#ifndef VIRELUNE_FUZZ_FICHIER_ENTREE_H
#define VIRELUNE_FUZZ_FICHIER_ENTREE_H

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

// Writes the bytes over one file per process in the working directory (lancer.sh's private folder, removed
// when the run ends) and returns its path; aborts (a finding of its own, never a silent skip) when the
// file cannot be written.
inline std::string EcrireEntree(const char* suffixe, const std::uint8_t* octets, size_t taille) {
  static const std::string chemin = "entree-" + std::to_string(getpid()) + suffixe;
  std::FILE* fichier = std::fopen(chemin.c_str(), "wb");
  if (fichier == nullptr) std::abort();
  if (taille > 0 && std::fwrite(octets, 1, taille, fichier) != taille) std::abort();
  if (std::fclose(fichier) != 0) std::abort();
  return chemin;
}

// A broken invariant: abort with a message, so the fuzzer keeps the input that caused it.
inline void Exiger(bool condition, const char* quoi) {
  if (condition) return;
  std::fprintf(stderr, "invariant rompu : %s\n", quoi);
  std::abort();
}

#endif
