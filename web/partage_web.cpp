// A shared level in the game page: the link of the page's address decoded and played in place of level 1.
#include <emscripten.h>

#include <string>

#include "fichier_web.h"
#include "lienniveau.h"
#include "moteurdejeu.h"

namespace {

// Where the page's file system holds the level of the link being played.
const char* const FICHIER_PARTAGE = "/partage/niveau.lvl";
// The number the game believes it plays: any but the first, which opens with the menu.
const Uint32 NIVEAU_DU_PARTAGE = 2;

}  // namespace

extern "C" {

// The longest link the game reads, for the page to cut a hostile address short before handing it over.
EMSCRIPTEN_KEEPALIVE unsigned int virelune_longueur_max_lien() { return LienNiveau::LONGUEUR_MAX; }

// Plays the level of the link from its opening fly-over, as a new attempt. As the desktop trial plays a file,
// return after a win or a loss, or escape at any time, plays the same level again as the same number. Answers
// "" when it plays, else why the link cannot be read (the game goes on as it was).
EMSCRIPTEN_KEEPALIVE const char* virelune_jouer_lien(const char* lien) {
  static std::string reponse;
  const ResultatLien niveau = LienNiveau::Decoder(lien);
  if (!niveau.valide) return (reponse = niveau.erreur).c_str();
  if (leMoteur == nullptr || !EcrireFichierDeLaPage(FICHIER_PARTAGE, niveau.texte))
    return (reponse = "le jeu n'est pas prêt à jouer ce lien").c_str();
  leMoteur->m_fichierImpose = FICHIER_PARTAGE;
  leMoteur->m_niveauCourant = NIVEAU_DU_PARTAGE;
  leMoteur->m_niveauTenu = true;
  leMoteur->Recharge();
  return (reponse = "").c_str();
}

}  // extern "C"
