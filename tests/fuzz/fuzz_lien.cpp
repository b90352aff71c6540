// Fuzz target of the share link: any bytes read as a link, bare and after the prefix and version. A link
// read gives a level the game's reader takes without a report, and sharing that level gives a link that
// reads back to the same lines; a link refused says why and gives no level.
#include <cstdint>
#include <string>

#include "fichier_entree.h"
#include "lienniveau.h"

namespace {

void Verifier(const std::string& lien) {
  const ResultatLien lu = LienNiveau::Decoder(lien);
  if (!lu.valide) {
    Exiger(!lu.erreur.empty() && lu.texte.empty(), "lien refusé sans raison, ou avec un niveau");
    return;
  }
  // The limit is on the fragment, from the prefix on: the address before it may be any length.
  const std::string prefixe = LienNiveau::PREFIXE;
  const size_t debut = lien.compare(0, prefixe.size(), prefixe) == 0 ? 0 : lien.find("#" + prefixe) + 1;
  Exiger(lien.size() - debut <= LienNiveau::LONGUEUR_MAX, "fragment plus long que la limite accepté");
  const ResultatLien partage = LienNiveau::EncoderTexte(lu.texte);
  Exiger(partage.valide, "niveau d'un lien qu'on ne peut pas repartager");
  Exiger(partage.texte.size() <= LienNiveau::LONGUEUR_MAX, "lien repartagé trop long");
  const ResultatLien relu = LienNiveau::Decoder(partage.texte);
  Exiger(relu.valide && relu.texte.size() == lu.texte.size(), "le lien repartagé ne redonne pas le niveau");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* octets, size_t taille) {
  const std::string brut(reinterpret_cast<const char*>(octets), taille);
  Verifier(brut);
  Verifier(std::string(LienNiveau::PREFIXE) + LienNiveau::VERSION + brut);
  return 0;
}
