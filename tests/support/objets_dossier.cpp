// Test support: a temporary working directory for the game's relative asset paths.
#include "objets_dossier.h"

#include <filesystem>

namespace objets {

DossierDeJeu::DossierDeJeu() : m_precedent(std::filesystem::current_path().string()) {
  std::filesystem::current_path(m_dossier.Chemin(""));
}

DossierDeJeu::~DossierDeJeu() {
  std::error_code ignoree;
  std::filesystem::current_path(m_precedent, ignoree);
}

std::string DossierDeJeu::Ecrire(const std::string& chemin, const std::string& contenu) const {
  return m_dossier.Ecrire(chemin, contenu);
}

}  // namespace objets
