// Whole games on small levels: how the rules turn keys and grid cells into the ball's moves.
#include <gtest/gtest.h>

#include "ballon.h"
#include "camera.h"
#include "moteurdejeu.h"
#include "moteursonore.h"
#include "partie_test.h"
#include "parties_moteur.h"

namespace {

class Mouvements : public PartieTest, public testing::WithParamInterface<CasMouvement> {};

TEST_P(Mouvements, FinissentDansLEtatAttendu) {
  const CasMouvement& cas = GetParam();
  const EtatFinal etat = Jouer(cas.partie.niveau, cas.partie.script, cas.partie.numero, cas.partie.pas);
  AttendrePosition(etat, cas.position[0], cas.position[1], cas.position[2]);
  for (int i = 0; i < 3; ++i) {
    EXPECT_FLOAT_EQ(etat.pesenteur[i], cas.pesenteur[i]) << "pesenteur " << i;
    EXPECT_FLOAT_EQ(etat.direction[i], cas.direction[i]) << "direction " << i;
  }
  EXPECT_EQ(etat.causeFin, cas.causeFin);
  EXPECT_FALSE(etat.gagne);
}

INSTANTIATE_TEST_SUITE_P(Partie, Mouvements, testing::ValuesIn(CasDeMouvement()));

TEST_F(PartieTest, LOmbreRevientALAtterrissage) {
  JouerPartie("chute de 18 cases sans mal");
  EXPECT_FALSE(Moteur().m_ballon->m_enChute);
  EXPECT_TRUE(Moteur().m_ballon->m_ombreVisible);
}

TEST_F(PartieTest, ChuteDeVingtCasesMortelleSonNeufUneFois) {
  const EtatFinal etat = JouerPartie("chute de 20 cases mortelle");
  EXPECT_EQ(etat.causeFin, FIN_CHUTE);
  EXPECT_EQ(Joues(SON_MORT_PAR_CHUTE), 1);
  EXPECT_EQ(Moteur().m_camera->m_penchee, true);
}

TEST_F(PartieTest, UnPasEstAussiRapideQuelQueSoitLeRythmeDesImages) {
  const PartieMoteur& partie = PartieMoteurNommee("pas tenus pendant 600 ms");
  for (Uint32 pas : {4u, 10u, 16u, 40u}) {
    const EtatFinal etat = Jouer(partie.niveau, partie.script, partie.numero, pas);
    // 600 ms of a held key at 6 cells per second: the fourth step is under way when the key is released.
    AttendrePosition(etat, 104, 100, 101);
  }
}

}  // namespace
