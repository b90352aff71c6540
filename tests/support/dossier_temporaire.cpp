// Test support: temporary directories for the files the tests write.
#include "dossier_temporaire.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <system_error>

namespace {

// Every directory made here starts so: the destructor removes nothing else, even on a failed mkdtemp.
const char PREFIXE[] = "/tmp/virelune-test-";

}  // namespace

DossierTemporaire::DossierTemporaire() {
  std::string modele = std::string(PREFIXE) + "XXXXXX";
  const char* cree = mkdtemp(modele.data());
  m_chemin = cree != nullptr ? cree : "/tmp";
}

DossierTemporaire::~DossierTemporaire() {
  std::error_code ignoree;
  if (m_chemin.rfind(PREFIXE, 0) == 0) std::filesystem::remove_all(m_chemin, ignoree);
}

std::string DossierTemporaire::Chemin(const std::string& nom) const { return m_chemin + "/" + nom; }

std::string DossierTemporaire::Ecrire(const std::string& nom, const std::string& contenu) const {
  const std::string chemin = Chemin(nom);
  std::filesystem::create_directories(std::filesystem::path(chemin).parent_path());
  std::ofstream fichier(chemin, std::ios::binary);
  fichier << contenu;
  return chemin;
}
