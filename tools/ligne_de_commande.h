// The command line every tool shares: asking for help, and refusing an option it does not know.
#ifndef VIRELUNE_OUTILS_LIGNE_DE_COMMANDE_H
#define VIRELUNE_OUTILS_LIGNE_DE_COMMANDE_H

#include <initializer_list>

// One option a tool takes; avecValeur when the next argument is its value (--level N).
struct OptionOutil {
  const char* nom;
  bool avecValeur;
};

// Exit code of a command line the tool cannot run (standard error: one line, then the usage).
const int CODE_LIGNE_REFUSEE = 2;
// Returned by VerifierLigneDeCommande when the tool goes on with its own reading of the arguments.
const int LIGNE_A_LIRE = -1;

// Looks at every argument before the tool reads them. -h, --help (and /? on Windows) anywhere print the
// usage on the standard output: 0. An argument that starts with '-' and names none of the options prints
// "option inconnue : ARG" and the usage on the standard error: CODE_LIGNE_REFUSEE. Otherwise LIGNE_A_LIRE.
int VerifierLigneDeCommande(int argc, char** argv, const char* usage, std::initializer_list<OptionOutil> options);

#endif
