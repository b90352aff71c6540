// Test support: runs a test from another working directory, so the game's fixed data paths resolve there.
#ifndef VIRELUNE_TESTS_DOSSIER_COURANT_H
#define VIRELUNE_TESTS_DOSSIER_COURANT_H

#include <filesystem>

class DossierCourant {
 public:
  explicit DossierCourant(const std::filesystem::path& dossier) : m_precedent(std::filesystem::current_path()) {
    std::filesystem::current_path(dossier);
  }
  ~DossierCourant() { std::filesystem::current_path(m_precedent); }
  DossierCourant(const DossierCourant&) = delete;
  DossierCourant& operator=(const DossierCourant&) = delete;

 private:
  std::filesystem::path m_precedent;
};

#endif
