// Writes every game of the engine tests' table as files, for the tests that replay them with another
// program (the Windows build's virelune-replay.exe under Wine).
//
//   ecrire_parties FOLDER
//
// writes FOLDER/NAME.lvl and FOLDER/NAME.txt for each row, and FOLDER/parties.txt with one line
// "NAME NUMBER STEP SOUNDS" each, SOUNDS being the effect codes the row must play, in order, comma-separated
// ("-" when the row does not say).
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "partie_test.h"
#include "parties_moteur.h"

namespace {

bool Ecrire(const std::string& chemin, const std::string& contenu) {
  std::ofstream fichier(chemin, std::ios::binary);
  fichier << contenu;
  return static_cast<bool>(fichier);
}

std::string Sons(const FinAttendue& fin) {
  if (!fin.sons) return "-";
  std::string liste;
  for (const int code : *fin.sons) liste += (liste.empty() ? "" : ",") + std::to_string(code);
  return liste.empty() ? "-" : liste;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fputs("usage : ecrire_parties DOSSIER\n", stderr);
    return 2;
  }
  const std::string dossier = argv[1];
  std::string liste;
  for (const auto* table : {&CasDeMouvement(), &CasDuMenu(), &CasDesRegles()}) {
    for (const CasMoteur& cas : *table) {
      const std::string nom = NomDeTest(cas.partie.nom);
      if (!Ecrire(dossier + "/" + nom + ".lvl", "# niveau de test\n" + cas.partie.niveau) ||
          !Ecrire(dossier + "/" + nom + ".txt", cas.partie.script)) {
        std::fprintf(stderr, "écriture impossible dans %s\n", dossier.c_str());
        return 1;
      }
      liste += nom + " " + std::to_string(cas.partie.numero) + " " + std::to_string(cas.partie.pas) + " " +
               Sons(cas.fin) + "\n";
    }
  }
  return Ecrire(dossier + "/parties.txt", liste) ? 0 : 1;
}
