// Test support: a fresh temporary directory for the files a test writes, with no window or GL behind it.
#ifndef VIRELUNE_TESTS_DOSSIER_TEMPORAIRE_H
#define VIRELUNE_TESTS_DOSSIER_TEMPORAIRE_H

#include <string>

// A fresh directory in the system's temporary folder for the files a test writes; removed with its files by the
// destructor.
class DossierTemporaire {
 public:
  DossierTemporaire();
  ~DossierTemporaire();
  DossierTemporaire(const DossierTemporaire&) = delete;
  DossierTemporaire& operator=(const DossierTemporaire&) = delete;
  // Full path of a file in the directory.
  std::string Chemin(const std::string& nom) const;
  // Writes the given bytes into a file of the directory and returns its path.
  std::string Ecrire(const std::string& nom, const std::string& contenu) const;

 private:
  std::string m_chemin;
};

#endif
