// Reading replay scripts.
#include "script.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace {

// Turns script text into a list of timed key events, or into an error quoting the offending line.
// LireFichierScript hands a file's whole text to LireScript, which skips blanks and comments and
// has LireLigne check each other line. The first bad line empties the list, so a caller gets no
// partial script. One key table serves both reading and naming.
struct NomDeTouche {
  const char* nom;
  SDLKey touche;
};

const NomDeTouche TOUCHES_NOMMEES[] = {
    {"up", SDLK_UP},         {"down", SDLK_DOWN},     {"left", SDLK_LEFT},
    {"right", SDLK_RIGHT},   {"space", SDLK_SPACE},   {"return", SDLK_RETURN},
    {"escape", SDLK_ESCAPE}, {"rshift", SDLK_RSHIFT}, {"f11", SDLK_F11},
};

bool LireTouche(const std::string& nom, SDLKey* touche) {
  for (const NomDeTouche& n : TOUCHES_NOMMEES) {
    if (nom == n.nom) {
      *touche = n.touche;
      return true;
    }
  }
  // Relies on SDL numbering the letter keys in a row: "c" gives SDLK_a + 2. Capitals are refused.
  if (nom.size() == 1 && nom[0] >= 'a' && nom[0] <= 'z') {
    *touche = static_cast<SDLKey>(SDLK_a + (nom[0] - 'a'));
    return true;
  }
  return false;
}

bool LireMillisecondes(const std::string& mot, Uint32* ms) {
  // Digits only, as strtoul would accept a sign; nine of them at most, so the largest value,
  // 999999999, fits a Uint32.
  if (mot.empty() || mot.find_first_not_of("0123456789") != std::string::npos || mot.size() > 9) return false;
  *ms = static_cast<Uint32>(std::strtoul(mot.c_str(), nullptr, 10));
  return true;
}

// Reads one meaningful line; returns an error text, empty on success.
std::string LireLigne(const std::string& ligne, EvenementScript* evenement) {
  std::istringstream mots(ligne);
  std::string temps, action, touche, reste;
  // Missing words stay empty, so "100 down" fails later as an unknown key. Words past the fourth
  // are not read, but the fourth alone is enough to refuse the line.
  mots >> temps >> action >> touche >> reste;
  if (!LireMillisecondes(temps, &evenement->ms)) return "temps en millisecondes attendu au lieu de \"" + temps + "\"";
  if (action == "end") {
    if (!touche.empty()) return "rien n'est attendu après \"end\"";
    evenement->type = TypeEvenement::Fin;
    evenement->touche = SDLK_UNKNOWN;
    return "";
  }
  if (action == "down") {
    evenement->type = TypeEvenement::Enfonce;
  } else if (action == "up") {
    evenement->type = TypeEvenement::Relache;
  } else if (action == "press") {
    evenement->type = TypeEvenement::Appui;
  } else {
    return "action inconnue \"" + action + "\" (down, up, press ou end)";
  }
  if (!LireTouche(touche, &evenement->touche)) return "touche inconnue \"" + touche + "\"";
  if (!reste.empty()) return "texte en trop \"" + reste + "\"";
  return "";
}

}  // namespace

Script LireScript(const std::string& texte) {
  Script script;
  std::istringstream lignes(texte);
  std::string ligne;
  // The count advances on skipped lines too, so errors give the line's number in the file.
  for (int numero = 1; std::getline(lignes, ligne); ++numero) {
    if (!ligne.empty() && ligne.back() == '\r') ligne.pop_back();
    const size_t debut = ligne.find_first_not_of(" \t");
    // A # counts only as the first character after blanks; after a key it is refused as extra
    // text.
    if (debut == std::string::npos || ligne[debut] == '#') continue;
    EvenementScript evenement{};
    const std::string erreur = LireLigne(ligne, &evenement);
    if (!erreur.empty()) {
      script.erreur = "ligne " + std::to_string(numero) + " : " + erreur + " : \"" + ligne + "\"";
      script.evenements.clear();
      return script;
    }
    script.evenements.push_back(evenement);
  }
  return script;
}

Script LireFichierScript(const std::string& chemin) {
  std::ifstream fichier(chemin, std::ios::binary);
  if (!fichier) {
    Script script;
    script.erreur = "impossible d'ouvrir le script " + chemin;
    return script;
  }
  std::ostringstream texte;
  // An empty file gives an empty text, hence a script with no events and no error.
  texte << fichier.rdbuf();
  return LireScript(texte.str());
}

std::string NomTouche(SDLKey touche) {
  for (const NomDeTouche& n : TOUCHES_NOMMEES) {
    if (n.touche == touche) return n.nom;
  }
  if (touche >= SDLK_a && touche <= SDLK_z) return std::string(1, static_cast<char>('a' + (touche - SDLK_a)));
  return "?";
}
