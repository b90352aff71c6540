// Test support: a fresh working directory holding only the game files a test writes there.
#ifndef VIRELUNE_TESTS_DOSSIER_DE_JEU_H
#define VIRELUNE_TESTS_DOSSIER_DE_JEU_H

#include <string>

#include "dossier_courant.h"
#include "dossier_temporaire.h"
#include "images_test.h"

// Makes a fresh temporary directory the working directory for the object's life, so that the game's
// fixed "data/..." paths find only what the test wrote. Shared textures are released on entry and on
// exit, because loadTexture hands back the texture an earlier test loaded from the same path.
class DossierDeJeu {
 public:
  DossierDeJeu();
  ~DossierDeJeu();
  DossierDeJeu(const DossierDeJeu&) = delete;
  DossierDeJeu& operator=(const DossierDeJeu&) = delete;

  // Full path of a file given relative to the directory.
  std::string Chemin(const std::string& cheminRelatif) const;
  // Writes the bytes at the relative path (folders are made) and returns the full path.
  std::string Ecrire(const std::string& cheminRelatif, const std::string& contenu) const;
  // Writes the picture as a PNG at the relative path (folders are made).
  void Image(const std::string& cheminRelatif, const ImageTest& image) const;

 private:
  DossierTemporaire m_dossier;
  DossierCourant m_ici;
};

#endif
