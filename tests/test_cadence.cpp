// Frame-rate independence: every game of the engine tests ends in the same state whether it is played at
// 250 frames a second or at 25.
#include <gtest/gtest.h>

#include "partie_test.h"
#include "parties_moteur.h"

namespace {

const Uint32 PAS_RAPIDE = 4;  // milliseconds between frames
const Uint32 PAS_LENT = 40;
// The countdown's share of 30 s that two slow frames are worth: a key lands up to a frame late, and the
// win that stops the countdown is seen up to a frame late.
const float ECART_TEMPS = 2.0f * static_cast<float>(PAS_LENT) / 30000.0f;
// Positions are sums of per-frame moves in float, equal to within rounding; a frame more or less of
// rolling or falling would be a quarter of a cell.
const float ECART_POSITION = 0.01f;  // cells

class Cadence : public PartieTest, public testing::WithParamInterface<PartieMoteur> {};

void AttendreMemeVecteur(const float rapide[3], const float lent[3], float ecart, const char* quoi) {
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(rapide[i], lent[i], ecart) << quoi << " " << i;
}

// A run ends right after the pass that reads the quit key: a step begun in that pass has rolled for
// exactly one frame, 4 ms at one rate and 40 at the other. Only the cell it started from is the same.
float EcartDePosition(const EtatFinal& rapide, const EtatFinal& lent) {
  return !rapide.actif && !lent.actif ? 0.5f : ECART_POSITION;
}

TEST_P(Cadence, MemeFinAQuatreEtAQuaranteMillisecondes) {
  const PartieMoteur& partie = GetParam();
  const EtatFinal rapide = Jouer(partie, PAS_RAPIDE);
  const EtatFinal lent = Jouer(partie, PAS_LENT);
  AttendreMemeVecteur(rapide.position, lent.position, EcartDePosition(rapide, lent), "position");
  AttendreMemeVecteur(rapide.pesenteur, lent.pesenteur, 0.0f, "pesenteur");
  AttendreMemeVecteur(rapide.direction, lent.direction, 0.0f, "direction");
  EXPECT_EQ(rapide.nbClesPrises, lent.nbClesPrises);
  EXPECT_EQ(rapide.gagne, lent.gagne);
  EXPECT_EQ(rapide.causeFin, lent.causeFin);
  EXPECT_EQ(rapide.niveauCourant, lent.niveauCourant);
  EXPECT_EQ(rapide.menu, lent.menu);
  EXPECT_EQ(rapide.actif, lent.actif);
  EXPECT_NEAR(rapide.tempsRestant, lent.tempsRestant, ECART_TEMPS);
}

INSTANTIATE_TEST_SUITE_P(Partie, Cadence, testing::ValuesIn(PartiesMoteur()),
                         [](const testing::TestParamInfo<PartieMoteur>& info) { return NomDeTest(info.param.nom); });

}  // namespace
