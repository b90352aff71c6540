// The tools' shared help and unknown-option handling.
#include "ligne_de_commande.h"

#include <cstdio>
#include <cstring>

namespace {

// Checks a tool's arguments in two passes: the first looks for a help request, the second refuses
// dashed words missing from the tool's option table. Nothing is stored; the tool reads the
// arguments itself afterwards.
bool DemandeAide(const char* argument) {
#ifdef _WIN32
  if (std::strcmp(argument, "/?") == 0) return true;
#endif
  return std::strcmp(argument, "-h") == 0 || std::strcmp(argument, "--help") == 0;
}

// A lone "-" is a file name as any other.
bool RessembleAUneOption(const char* argument) { return argument[0] == '-' && argument[1] != '\0'; }

const OptionOutil* TrouverOption(const char* argument, std::initializer_list<OptionOutil> options) {
  // The pointer returned refers to the caller's list, so it is good only while that list lives.
  for (const OptionOutil& option : options) {
    if (std::strcmp(argument, option.nom) == 0) return &option;
  }
  return nullptr;
}

}  // namespace

int VerifierLigneDeCommande(int argc, char** argv, const char* usage, std::initializer_list<OptionOutil> options) {
  for (int i = 1; i < argc; ++i) {
    if (DemandeAide(argv[i])) {
      std::fputs(usage, stdout);
      return 0;
    }
  }
  for (int i = 1; i < argc; ++i) {
    const OptionOutil* option = TrouverOption(argv[i], options);
    if (option != nullptr) {
      // Steps over the value, so in "--level -3" the "-3" is not taken for an unknown option.
      if (option->avecValeur) ++i;
    } else if (RessembleAUneOption(argv[i])) {
      std::fprintf(stderr, "option inconnue : %s\n", argv[i]);
      std::fputs(usage, stderr);
      return CODE_LIGNE_REFUSEE;
    }
  }
  return LIGNE_A_LIRE;
}
