// Whole games on small levels: traps, keys, exits, the countdown, the menu and the engine's own keys.
#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>

#include "partie_test.h"
#include "parties_moteur.h"

namespace {

// How many times the output gave each report of a cell outside the grid.
std::map<std::string, int> SignalementsHorsGrille(const std::string& sortie) {
  std::map<std::string, int> nombres;
  std::istringstream lignes(sortie);
  for (std::string ligne; std::getline(lignes, ligne);) {
    if (ligne.rfind("invalide grille ", 0) == 0) ++nombres[ligne];
  }
  return nombres;
}

// The ball rests on the grid's last cell along x, facing out of it: ten seconds of frames and key presses
// probe cells outside the grid again and again, and each is reported once.
TEST_F(PartieTest, AuBordDeLaGrilleChaqueCaseDehorsSignaleeUneFois) {
  testing::internal::CaptureStdout();
  Jouer(Rangee(97, 99) + DepartSurLeDessus(99, 0, 1),
        "0 press return\n1000 press up\n3000 press space\n5000 press up\n10000 end\n", 2, 10);
  const std::map<std::string, int> signalements = SignalementsHorsGrille(testing::internal::GetCapturedStdout());
  ASSERT_FALSE(signalements.empty());
  for (const auto& [ligne, nombre] : signalements) EXPECT_EQ(nombre, 1) << ligne;
}

using Menu = PartieDuTableau;
using Regles = PartieDuTableau;

TEST_P(Menu, AgitSurLaPartie) { JouerLeCas(GetParam()); }
TEST_P(Regles, FinissentDansLEtatAttendu) { JouerLeCas(GetParam()); }

INSTANTIATE_TEST_SUITE_P(Partie, Menu, testing::ValuesIn(CasDuMenu()), NomDuCas);
INSTANTIATE_TEST_SUITE_P(Partie, Regles, testing::ValuesIn(CasDesRegles()), NomDuCas);

}  // namespace
