// Frame-rate independence: every game of the engine tests ends in the same state whether it is played at
// 250 frames a second or at 25.
#include <gtest/gtest.h>

#include "partie_test.h"
#include "parties_moteur.h"

namespace {

const Uint32 PAS_RAPIDE = 4;  // milliseconds between frames
const Uint32 PAS_LENT = 40;
// The countdown's share of 30 s that one slow frame is worth: the two runs may stop a frame apart.
const float ECART_TEMPS = static_cast<float>(PAS_LENT) / 30000.0f;

class Cadence : public PartieTest, public testing::WithParamInterface<PartieMoteur> {};

void AttendreMemeVecteur(const float rapide[3], const float lent[3], const char* quoi) {
  for (int i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(rapide[i], lent[i]) << quoi << " " << i;
}

TEST_P(Cadence, MemeFinAQuatreEtAQuaranteMillisecondes) {
  const PartieMoteur& partie = GetParam();
  const EtatFinal rapide = Jouer(partie.niveau, partie.script, partie.numero, PAS_RAPIDE);
  const EtatFinal lent = Jouer(partie.niveau, partie.script, partie.numero, PAS_LENT);
  AttendreMemeVecteur(rapide.position, lent.position, "position");
  AttendreMemeVecteur(rapide.pesenteur, lent.pesenteur, "pesenteur");
  AttendreMemeVecteur(rapide.direction, lent.direction, "direction");
  EXPECT_EQ(rapide.nbClesPrises, lent.nbClesPrises);
  EXPECT_EQ(rapide.gagne, lent.gagne);
  EXPECT_EQ(rapide.causeFin, lent.causeFin);
  EXPECT_EQ(rapide.niveauCourant, lent.niveauCourant);
  EXPECT_EQ(rapide.menu, lent.menu);
  EXPECT_EQ(rapide.actif, lent.actif);
  EXPECT_NEAR(rapide.tempsRestant, lent.tempsRestant, ECART_TEMPS);
}

INSTANTIATE_TEST_SUITE_P(Partie, Cadence, testing::ValuesIn(PartiesMoteur()));

}  // namespace
