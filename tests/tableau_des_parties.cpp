// The engine tests' table for the tests that replay its games with another program, in one of two forms:
//
//   virelune-tableau-parties
//     prints the rows that say which effects their game plays, as one JSON array, for the browser tests to
//     replay them in the page: each row's name, level text, script, level number, frame step (milliseconds)
//     and effects, by the file each is read from;
//   virelune-tableau-parties --fichiers FOLDER
//     writes every row as files, for the Windows build's virelune-replay.exe under Wine: FOLDER/NAME.lvl and
//     FOLDER/NAME.txt for each row, and FOLDER/parties.txt with one line "NAME NUMBER STEP SOUNDS" each, SOUNDS
//     being the effect codes the row must play, in order, comma-separated ("-" when the row does not say).
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "moteursonore.h"
#include "partie_test.h"
#include "parties_moteur.h"

namespace {

// Every row of the engine tests' table, in the order the tests run them.
std::vector<const CasMoteur*> Lignes() {
  std::vector<const CasMoteur*> lignes;
  for (const std::vector<CasMoteur>* table : {&CasDeMouvement(), &CasDuMenu(), &CasDesRegles()}) {
    for (const CasMoteur& cas : *table) lignes.push_back(&cas);
  }
  return lignes;
}

// s as a JSON string, quotes included.
std::string Chaine(const std::string& s) {
  std::string json = "\"";
  for (const char c : s) {
    if (c == '"' || c == '\\') {
      json += '\\';
      json += c;
    } else if (c == '\n') {
      json += "\\n";
    } else if (static_cast<unsigned char>(c) < 0x20) {
      char code[8];
      std::snprintf(code, sizeof code, "\\u%04x", c);
      json += code;
    } else {
      json += c;
    }
  }
  return json + "\"";
}

std::string Fichier(int code) {
  const char* fichier = MoteurSonore::FichierEffet(code);
  return Chaine(fichier != nullptr ? fichier : "");
}

// The row's effects: "sons", every one in the order played, or "sonsJoues", how many times some are.
std::string SonsJson(const FinAttendue& fin) {
  std::string json;
  if (fin.sons) {
    json += ", \"sons\": [";
    for (size_t i = 0; i < fin.sons->size(); ++i) json += (i == 0 ? "" : ", ") + Fichier((*fin.sons)[i]);
    json += "]";
  }
  if (!fin.sonsJoues.empty()) {
    json += ", \"sonsJoues\": [";
    for (size_t i = 0; i < fin.sonsJoues.size(); ++i) {
      json += (i == 0 ? "[" : ", [") + Fichier(fin.sonsJoues[i].first) + ", " +
              std::to_string(fin.sonsJoues[i].second) + "]";
    }
    json += "]";
  }
  return json;
}

int ImprimerJson() {
  std::string json = "[";
  bool premier = true;
  for (const CasMoteur* cas : Lignes()) {
    if (!cas->fin.sons && cas->fin.sonsJoues.empty()) continue;
    const PartieMoteur& p = cas->partie;
    json += std::string(premier ? "" : ",") + "\n {\"nom\": " + Chaine(p.nom) + ", \"niveau\": " + Chaine(p.niveau) +
            ", \"script\": " + Chaine(p.script) + ", \"numero\": " + std::to_string(p.numero) +
            ", \"pas\": " + std::to_string(p.pas) + SonsJson(cas->fin) + "}";
    premier = false;
  }
  std::printf("%s\n]\n", json.c_str());
  return 0;
}

bool Ecrire(const std::string& chemin, const std::string& contenu) {
  std::ofstream fichier(chemin, std::ios::binary);
  fichier << contenu;
  return static_cast<bool>(fichier);
}

// The row's effect codes for parties.txt.
std::string SonsListe(const FinAttendue& fin) {
  if (!fin.sons) return "-";
  std::string liste;
  for (const int code : *fin.sons) {
    if (!liste.empty()) liste += ',';
    liste += std::to_string(code);
  }
  return liste.empty() ? "-" : liste;
}

int EcrireFichiers(const std::string& dossier) {
  std::string liste;
  for (const CasMoteur* cas : Lignes()) {
    const std::string nom = NomDeTest(cas->partie.nom);
    if (!Ecrire(dossier + "/" + nom + ".lvl", "# niveau de test\n" + cas->partie.niveau) ||
        !Ecrire(dossier + "/" + nom + ".txt", cas->partie.script)) {
      std::fprintf(stderr, "écriture impossible dans %s\n", dossier.c_str());
      return 1;
    }
    liste += nom + " " + std::to_string(cas->partie.numero) + " " + std::to_string(cas->partie.pas) + " " +
             SonsListe(cas->fin) + "\n";
  }
  return Ecrire(dossier + "/parties.txt", liste) ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 1) return ImprimerJson();
  if (argc == 3 && std::strcmp(argv[1], "--fichiers") == 0) return EcrireFichiers(argv[2]);
  std::fputs("usage : virelune-tableau-parties [--fichiers DOSSIER]\n", stderr);
  return 2;
}
