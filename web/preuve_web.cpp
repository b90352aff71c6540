// The solver in the workshop's worker: a level proven as the desktop's virelune-solve proves it, the search
// then the plan played on the game's engine, into a picture nobody sees.
#include <emscripten.h>

#include <cstdio>
#include <string>

#include "lienniveau.h"
#include "solveur.h"

namespace {

const char* const FICHIER_PREUVE = "/preuve/niveau.lvl";

std::string Echappe(const std::string& texte) {
  std::string sortie;
  for (char c : texte) {
    if (c == '"' || c == '\\') sortie += '\\';
    if (c == '\n') {
      sortie += "\\n";
      continue;
    }
    sortie += c;
  }
  return sortie;
}

bool Ecrire(const std::string& texte) {
  EM_ASM({ FS.mkdirTree('/preuve'); });
  std::FILE* fichier = std::fopen(FICHIER_PREUVE, "wb");
  if (fichier == nullptr) return false;
  const bool ecrit = std::fwrite(texte.data(), 1, texte.size(), fichier) == texte.size();
  return std::fclose(fichier) == 0 && ecrit;
}

}  // namespace

extern "C" {

// Proves the level file's characters as level number niveau (1 to 6): one line of JSON with "gagne", then
// the script and the figures of --stats, or the reason there is no win.
EMSCRIPTEN_KEEPALIVE const char* preuve_resoudre(const char* texte, unsigned int niveau) {
  static std::string reponse;
  if (!Ecrire(texte)) return (reponse = "{\"gagne\": false, \"raison\": \"niveau illisible\"}").c_str();
  OptionsRejeu options;
  options.fichierNiveau = FICHIER_PREUVE;
  options.niveau = niveau;
  const Solution solution = Resoudre(options, Etendue::CompteARebours);
  if (!solution.gagne) {
    reponse = "{\"gagne\": false, \"raison\": \"" + Echappe(solution.raison) + "\"}";
  } else {
    reponse = "{\"gagne\": true, \"script\": \"" + Echappe(solution.script) +
              "\", \"statistiques\": " + StatistiquesEnJSON(solution) + "}";
  }
  return reponse.c_str();
}

// The same for the level of a share link: the page that opens a link proves it rather than trust it.
EMSCRIPTEN_KEEPALIVE const char* preuve_lien(const char* lien, unsigned int niveau) {
  static std::string reponse;
  const ResultatLien lu = LienNiveau::Decoder(lien);
  if (!lu.valide) return (reponse = "{\"gagne\": false, \"raison\": \"" + Echappe(lu.erreur) + "\"}").c_str();
  return preuve_resoudre(lu.texte.c_str(), niveau);
}

}  // extern "C"

int main() { return 0; }
