// Finding the game's data folder for the tools, from the working directory or from the program's location.
#include "donnees_installees.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <vector>

#include <unistd.h>

#include "lienniveau.h"
#include "programme_en_cours.h"

namespace fs = std::filesystem;

namespace {

bool ContientLesDonnees(const fs::path& dossier) {
  std::error_code erreur;
  return fs::is_directory(dossier / "data", erreur);
}

// The installed data folder, bin/../share/virelune seen from the running program (beside it on Windows);
// empty when the program's location cannot be read.
fs::path DonneesInstallees() {
  const fs::path programme = ProgrammeEnCours();
  if (programme.empty()) return fs::path();
  return (programme.parent_path() / VIRELUNE_DONNEES_DEPUIS_BIN).lexically_normal();
}

// The command line and the game's file calls speak UTF-8 on every platform (on Windows through the programs'
// manifest); a path goes to and from its wide Windows form as UTF-8, never through the C locale's code page.
// A name that is not UTF-8 (a Windows too old for the manifest's code page) is taken byte for byte.
fs::path EnChemin(const std::string& chemin) {
  try {
    return fs::u8path(chemin);
  } catch (const std::exception&) {
    return fs::path(chemin);
  }
}

// The level files decoded from links, removed when the program ends: a trial reads its file again at
// every restart.
class FichiersTemporaires {
 public:
  ~FichiersTemporaires() {
    for (const std::string& chemin : m_chemins) std::remove(chemin.c_str());
  }
  void Ajoute(const std::string& chemin) { m_chemins.push_back(chemin); }

 private:
  std::vector<std::string> m_chemins;
};

FichiersTemporaires g_fichiersTemporaires;

// A new file holding texte in the temporary folder; false when none can be made.
bool EcrireFichierTemporaire(const std::string& texte, std::string* chemin) {
  std::error_code erreur;
  const fs::path dossier = fs::temp_directory_path(erreur);
  if (erreur) return false;
  std::string modele = (dossier / "virelune-lien-XXXXXX").u8string();
  const int descripteur = mkstemp(&modele[0]);
  if (descripteur < 0) return false;
  close(descripteur);
  g_fichiersTemporaires.Ajoute(modele);
  *chemin = modele;
  std::FILE* fichier = std::fopen(modele.c_str(), "wb");
  if (fichier == nullptr) return false;
  const bool ecrit = std::fwrite(texte.data(), 1, texte.size(), fichier) == texte.size();
  return std::fclose(fichier) == 0 && ecrit;
}

}  // namespace

bool NiveauALire(const std::string& argument, std::string* chemin) {
  if (!LienNiveau::EstUnLien(argument)) {
    *chemin = CheminALire(argument);
    return true;
  }
  const ResultatLien lien = LienNiveau::Decoder(argument);
  if (!lien.valide) {
    std::fprintf(stderr, "lien de niveau illisible : %s\n", lien.erreur.c_str());
    return false;
  }
  if (!EcrireFichierTemporaire(lien.texte, chemin)) {
    std::fprintf(stderr, "impossible d'écrire le niveau du lien dans le dossier temporaire\n");
    return false;
  }
  return true;
}

std::string CheminALire(const std::string& chemin) {
  std::error_code erreur;
  return fs::exists(EnChemin(chemin), erreur) ? CheminAEcrire(chemin) : chemin;
}

std::string CheminAEcrire(const std::string& chemin) {
  if (chemin.empty()) return chemin;
  std::error_code erreur;
  const fs::path absolu = fs::absolute(EnChemin(chemin), erreur);
  return erreur ? chemin : absolu.lexically_normal().u8string();
}

bool AllerAuxDonnees() {
  if (ContientLesDonnees(".")) return true;
  const fs::path installees = DonneesInstallees();
  if (!installees.empty() && ContientLesDonnees(installees)) {
    std::error_code erreur;
    fs::current_path(installees, erreur);
    if (!erreur) return true;
  }
  std::fprintf(stderr, "dossier des données introuvable : ni ./data ni %s/data\n", installees.u8string().c_str());
  return false;
}
