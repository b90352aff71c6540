// Test support: the temporary working directory of a test that writes its own game files.
#include "dossier_de_jeu.h"

#include <gtest/gtest.h>

#include "sdlglutils.h"

namespace {
// The shared textures are released before the directory changes, as they belong to the old files.
std::string DossierNeuf(const DossierTemporaire& dossier) {
  LibererTextures();
  return dossier.Chemin("");
}
}  // namespace

DossierDeJeu::DossierDeJeu() : m_dossier(), m_ici(DossierNeuf(m_dossier)) {}

DossierDeJeu::~DossierDeJeu() { LibererTextures(); }

std::string DossierDeJeu::Chemin(const std::string& cheminRelatif) const { return m_dossier.Chemin(cheminRelatif); }

std::string DossierDeJeu::Ecrire(const std::string& cheminRelatif, const std::string& contenu) const {
  return m_dossier.Ecrire(cheminRelatif, contenu);
}

void DossierDeJeu::Image(const std::string& cheminRelatif, const ImageTest& image) const {
  const std::string chemin = Ecrire(cheminRelatif, "");
  ASSERT_TRUE(EcrirePng(chemin, image)) << chemin;
}
