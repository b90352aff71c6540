// Test support: running a test from a temporary directory that holds the game files the test writes there.
#ifndef VIRELUNE_TESTS_OBJETS_DOSSIER_H
#define VIRELUNE_TESTS_OBJETS_DOSSIER_H

#include <string>

#include "contexte_gl.h"

// Helpers of the level objects' tests, kept apart from the other test helpers.
namespace objets {

// Makes a fresh temporary directory the working directory, so the game's relative paths ("data/...")
// find only what the test wrote; the previous working directory comes back with the destructor.
class DossierDeJeu {
 public:
  DossierDeJeu();
  ~DossierDeJeu();
  DossierDeJeu(const DossierDeJeu&) = delete;
  DossierDeJeu& operator=(const DossierDeJeu&) = delete;
  // Writes a file at a path relative to the directory (sub-directories are made) and returns its full path.
  std::string Ecrire(const std::string& chemin, const std::string& contenu) const;

 private:
  DossierTemporaire m_dossier;
  std::string m_precedent;
};

}  // namespace objets

#endif
