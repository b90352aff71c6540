// The level grid's memory: zero pages that cost nothing until written, however often a grid of the same
// size has been given back and taken again, as at every reload.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "niveau.h"
#include "pages_vierges.h"

namespace {

// The process's resident memory in kilobytes ("VmRSS:" of /proc/self/status), -1 if it cannot be read.
long MemoireResidenteKo() {
  std::ifstream statut("/proc/self/status");
  std::string mot;
  while (statut >> mot) {
    long valeur = -1;
    if (mot == "VmRSS:" && statut >> valeur) return valeur;
  }
  return -1;
}

TEST(PagesVierges, SeLisentCommeDesZerosEtGardentCeQuOnYEcrit) {
  auto* octets = static_cast<unsigned char*>(PagesVierges(TAILLE_GRILLE_OCTETS));
  for (std::size_t indice : {std::size_t{0}, TAILLE_GRILLE_OCTETS / 2, TAILLE_GRILLE_OCTETS - 1}) {
    EXPECT_EQ(octets[indice], 0) << "octet " << indice;
    octets[indice] = 7;
    EXPECT_EQ(octets[indice], 7) << "octet " << indice;
  }
  RendrePagesVierges(octets, TAILLE_GRILLE_OCTETS);
}

// A grid written all over and given back, as a level played is, then taken again: the new one holds only
// zeros, wherever the memory behind it comes from.
TEST(PagesVierges, UneGrilleRepriseApresUnNiveauEstVierge) {
  const std::size_t indices[] = {0, TAILLE_GRILLE_OCTETS / 3, TAILLE_GRILLE_OCTETS / 2, TAILLE_GRILLE_OCTETS - 1};
  auto* jouee = static_cast<unsigned char*>(PagesVierges(TAILLE_GRILLE_OCTETS));
  for (std::size_t indice : indices) jouee[indice] = 7;
  RendrePagesVierges(jouee, TAILLE_GRILLE_OCTETS);
  auto* reprise = static_cast<unsigned char*>(PagesVierges(TAILLE_GRILLE_OCTETS));
  for (std::size_t indice : indices) EXPECT_EQ(reprise[indice], 0) << "octet " << indice;
  RendrePagesVierges(reprise, TAILLE_GRILLE_OCTETS);
}

TEST(PagesVierges, DesGrillesRepriesNeCoutentRienAvantDEtreEcrites) {
  const long avant = MemoireResidenteKo();
  ASSERT_GT(avant, 0);
  // Three grids taken and given back, as three levels are, then a fourth: an allocator that keeps the
  // blocks freed serves the next ones from them and clears each byte by byte, which makes them resident.
  for (int niveau = 0; niveau < 3; ++niveau) {
    RendrePagesVierges(PagesVierges(TAILLE_GRILLE_OCTETS), TAILLE_GRILLE_OCTETS);
  }
  void* grille = PagesVierges(TAILLE_GRILLE_OCTETS);
  const long apres = MemoireResidenteKo();
  RendrePagesVierges(grille, TAILLE_GRILLE_OCTETS);
  // A tenth of a grid: far above the few pages the calls themselves may touch, far below the whole grid
  // that a clearing writes.
  const long margeKo = static_cast<long>(TAILLE_GRILLE_OCTETS / 1024 / 10);
  EXPECT_LT(apres - avant, margeKo) << "mémoire résidente : " << avant << " Ko puis " << apres << " Ko";
}

}  // namespace
