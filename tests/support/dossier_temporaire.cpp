// Test support: temporary directories for the files the tests write.
#include "dossier_temporaire.h"

#include <filesystem>
#include <fstream>
#include <random>
#include <system_error>

namespace {

// The start of every folder's path: the system's temporary folder, then the game's prefix. The destructor
// removes nothing else.
std::string DebutDesDossiers() { return (std::filesystem::temp_directory_path() / "virelune-test-").string(); }

}  // namespace

// Tests run in parallel: a random name is tried until one is free, create_directory refusing a folder that
// exists. Where none can be made, the files go to the temporary folder itself, which stays.
DossierTemporaire::DossierTemporaire() {
  std::random_device hasard;
  std::error_code erreur;
  for (;;) {
    const std::string chemin = DebutDesDossiers() + std::to_string(hasard());
    if (std::filesystem::create_directory(chemin, erreur)) {
      m_chemin = chemin;
      return;
    }
    if (erreur) break;
  }
  m_chemin = std::filesystem::temp_directory_path(erreur).string();
}

DossierTemporaire::~DossierTemporaire() {
  std::error_code ignoree;
  if (m_chemin.rfind(DebutDesDossiers(), 0) == 0) std::filesystem::remove_all(m_chemin, ignoree);
}

std::string DossierTemporaire::Chemin(const std::string& nom) const { return m_chemin + "/" + nom; }

std::string DossierTemporaire::Ecrire(const std::string& nom, const std::string& contenu) const {
  const std::string chemin = Chemin(nom);
  std::filesystem::create_directories(std::filesystem::path(chemin).parent_path());
  std::ofstream fichier(chemin, std::ios::binary);
  fichier << contenu;
  return chemin;
}
