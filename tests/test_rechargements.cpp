// Soak test: a thousand restarts of a level through the replay tool leave memory, GL textures and display
// lists, threads and open files as they were.
#include <gtest/gtest.h>
#include <malloc.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "entetes_gl.h"
#include "moteurdejeu.h"
#include "moteursonore.h"
#include "niveau.h"
#include "rejeu.h"

namespace {

// Level of every kind of object: boxes, keys, diamonds, traps and an exit.
const char* const NIVEAU = "data/niveaux/niveau6.lvl";
const Uint32 PAS = 10;  // simulated milliseconds between frames
const int RECHARGEMENTS_AVANT_MESURE = 10;
const int RECHARGEMENTS = 1000;
// Growth of resident memory allowed between the two measures, kilobytes.
const long MARGE_KO = 2048;
// Far above any texture or display-list name the game makes: a leak of one a restart stays inside.
const GLuint NOMS_EXAMINES = 100000;

// A field of /proc/self/status ("VmRSS:" in kilobytes, "Threads:"), -1 if it cannot be read.
long ChampDuStatut(const std::string& champ) {
  std::ifstream statut("/proc/self/status");
  std::string mot;
  while (statut >> mot) {
    if (mot == champ) {
      long valeur = -1;
      statut >> valeur;
      return valeur;
    }
  }
  return -1;
}

// Number of live names of the current GL context that the test says are of its kind (glIsTexture, glIsList).
int NomsVivants(GLboolean (*estDuGenre)(GLuint)) {
  int nombre = 0;
  for (GLuint nom = 1; nom <= NOMS_EXAMINES; ++nom) {
    if (estDuGenre(nom)) ++nombre;
  }
  return nombre;
}

int FichiersOuverts() {
  int nombre = 0;
  for (const auto& entree : std::filesystem::directory_iterator("/proc/self/fd")) {
    (void)entree;
    ++nombre;
  }
  return nombre;
}

struct Releve {
  long memoireKo;
  long fils;  // threads of the process
  int fichiers;
  int textures;
  int listes;  // display lists: the boxes of the level being played
};

// The free memory the allocator holds is first handed back, so that both measures count what is in use
// rather than where in the heap the last level's 32 MB grid happened to land.
Releve Relever() {
  malloc_trim(0);
  return {ChampDuStatut("VmRSS:"), ChampDuStatut("Threads:"), FichiersOuverts(), NomsVivants(glIsTexture),
          NomsVivants(glIsList)};
}

#if defined(__SANITIZE_ADDRESS__)
// AddressSanitizer keeps freed memory aside (up to 256 MB) to catch late uses: resident memory grows by
// design, and leaks are LeakSanitizer's to find.
const bool MEMOIRE_COMPARABLE = false;
#else
const bool MEMOIRE_COMPARABLE = true;
#endif

void ComparerReleves(const Releve& avant, const Releve& apres) {
  ASSERT_GT(avant.memoireKo, 0);
  if (MEMOIRE_COMPARABLE) {
    EXPECT_LE(apres.memoireKo - avant.memoireKo, MARGE_KO)
        << "mémoire résidente : " << avant.memoireKo << " Ko puis " << apres.memoireKo << " Ko";
  }
  EXPECT_EQ(apres.fils, avant.fils);
  EXPECT_EQ(apres.fichiers, avant.fichiers);
  EXPECT_EQ(apres.textures, avant.textures);
  EXPECT_EQ(apres.listes, avant.listes);
  std::printf(
      "mémoire résidente %ld Ko -> %ld Ko, textures %d -> %d, listes %d -> %d, fils %ld -> %ld, "
      "fichiers %d -> %d\n",
      avant.memoireKo, apres.memoireKo, avant.textures, apres.textures, avant.listes, apres.listes, avant.fils,
      apres.fils, avant.fichiers, apres.fichiers);
}

// One restart per frame, from frame `premier` on: the fly-over ended (sound and countdown), the music
// loaded and started, then the restart key, all in the same pass.
Script Redemarrages(int premier, int nombre) {
  std::string texte;
  for (int i = premier; i < premier + nombre; ++i) {
    const std::string ms = std::to_string(i * PAS);
    texte += ms + " press return\n" + ms + " press m\n" + ms + " press escape\n";
  }
  texte += std::to_string((premier + nombre) * PAS) + " end\n";
  return LireScript(texte);
}

TEST(Rechargements, MilleRedemarragesNeFuientNiMemoireNiTextures) {
  OptionsRejeu options;
  options.fichierNiveau = NIVEAU;
  options.niveau = 6;  // no menu, which would swallow the restart key
  options.pas = PAS;
  Rejeu rejeu(options);
  rejeu.Jouer(Redemarrages(0, RECHARGEMENTS_AVANT_MESURE));
  const Releve avant = Relever();
  rejeu.Jouer(Redemarrages(RECHARGEMENTS_AVANT_MESURE, RECHARGEMENTS - RECHARGEMENTS_AVANT_MESURE));
  const Releve apres = Relever();

  // The run really restarted every frame: the last frame shows the level set up afresh, fly-over running.
  const EtatFinal etat = rejeu.Etat();
  EXPECT_TRUE(etat.actif);
  EXPECT_EQ(etat.ms, RECHARGEMENTS * PAS);
  EXPECT_FLOAT_EQ(etat.tempsRestant, 1.0f);
  EXPECT_NE(rejeu.Moteur().m_niveau->GetNombreBoites(), 0u);
  EXPECT_FALSE(rejeu.Moteur().m_son->m_musiqueJouee);
  ASSERT_GT(avant.textures, 0);
  ASSERT_GT(avant.listes, 0);
  ComparerReleves(avant, apres);
}

}  // namespace
