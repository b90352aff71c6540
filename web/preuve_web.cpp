// The solver in the workshop's worker: a level proven as the desktop's virelune-solve proves it, the search
// then the plan played on the game's engine, into a picture nobody sees.
#include <emscripten.h>

#include <cstdio>
#include <string>

#include "fichier_web.h"
#include "lienniveau.h"
#include "solveur.h"

namespace {

const char* const FICHIER_PREUVE = "/preuve/niveau.lvl";

}  // namespace

extern "C" {

// Proves the level file's characters as level number niveau (1 to 6): one line of JSON with "gagne", then
// the script and the figures of --stats, or the reason there is no win.
EMSCRIPTEN_KEEPALIVE const char* preuve_resoudre(const char* texte, unsigned int niveau) {
  static std::string reponse;
  if (!EcrireFichierDeLaPage(FICHIER_PREUVE, texte))
    return (reponse = "{\"gagne\": false, \"raison\": \"niveau illisible\"}").c_str();
  OptionsRejeu options;
  options.fichierNiveau = FICHIER_PREUVE;
  options.niveau = niveau;
  const Solution solution = Resoudre(options, Etendue::CompteARebours);
  if (!solution.gagne) {
    reponse = "{\"gagne\": false, \"raison\": \"" + EnChaineJSON(solution.raison) + "\"}";
  } else {
    reponse = "{\"gagne\": true, \"script\": \"" + EnChaineJSON(solution.script) +
              "\", \"statistiques\": " + StatistiquesEnJSON(solution) + "}";
  }
  return reponse.c_str();
}

// The same for the level of a share link: the page that opens a link proves it rather than trust it.
EMSCRIPTEN_KEEPALIVE const char* preuve_lien(const char* lien, unsigned int niveau) {
  static std::string reponse;
  const ResultatLien lu = LienNiveau::Decoder(lien);
  if (!lu.valide) return (reponse = "{\"gagne\": false, \"raison\": \"" + EnChaineJSON(lu.erreur) + "\"}").c_str();
  return preuve_resoudre(lu.texte.c_str(), niveau);
}

}  // extern "C"

int main() { return 0; }
