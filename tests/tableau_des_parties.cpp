// Prints the engine tests' table rows that say which effects their game plays, as one JSON array, for the
// browser tests to replay them in the page: each row's name, level text, script, level number, frame step
// (milliseconds) and effects, by the file each is read from.
#include <cstdio>
#include <string>
#include <vector>

#include "moteursonore.h"
#include "parties_moteur.h"

namespace {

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
std::string Sons(const FinAttendue& fin) {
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

}  // namespace

int main() {
  std::string json = "[";
  bool premier = true;
  for (const std::vector<CasMoteur>* table : {&CasDeMouvement(), &CasDuMenu(), &CasDesRegles()}) {
    for (const CasMoteur& cas : *table) {
      if (!cas.fin.sons && cas.fin.sonsJoues.empty()) continue;
      const PartieMoteur& p = cas.partie;
      json += std::string(premier ? "" : ",") + "\n {\"nom\": " + Chaine(p.nom) + ", \"niveau\": " + Chaine(p.niveau) +
              ", \"script\": " + Chaine(p.script) + ", \"numero\": " + std::to_string(p.numero) +
              ", \"pas\": " + std::to_string(p.pas) + Sons(cas.fin) + "}";
      premier = false;
    }
  }
  std::printf("%s\n]\n", json.c_str());
  return 0;
}
