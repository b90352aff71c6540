// Tests of what the solver measures on a level: the fastest plan's moves by kind, and the states and dead
// ends of the whole countdown, on levels small enough to count by hand.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "recherche.h"
#include "regles.h"
#include "texte_niveau.h"

namespace {

// The ball on (x, 0, z) heading +x with gravity -z.
std::string Depart(int x = 0, int z = 1) { return Ligne(2, x, 0, z) + Ligne(3, 0, 0, -1) + Ligne(4, 1, 0, 0); }

Recherche ChercherTout(const NiveauLu& niveau) {
  const Regles regles(niveau.grille);
  return Chercher(regles, *regles.EtatInitial(), {}, Etendue::CompteARebours);
}

// A 3 x 3 platform: key ahead of the ball, exit in the far corner. Rolls and turns only, no edge to go
// over: the ball rests on 9 cells in 4 directions, without the key anywhere but on the key's cell, with
// it anywhere but on the exit's: 8 x 4 + 8 x 4 = 64 states, none a dead end.
const std::string PLATEAU = Depart() + Dalle(0, 2, -1, 1, 0) + Ligne(6, 1, 0, 1) + Ligne(5, 2, 1, 1);
// The same with a 3 x 3 ledge three cells below, beyond the platform's +x edge: a jump off that edge
// lands on it, and nothing leads back. 9 x 4 states on it with the key and 9 x 4 without, all dead ends;
// the fastest win (0.8 s) is over before the first landing (1.3 s).
const std::string CORNICHE = PLATEAU + Dalle(3, 5, -1, 1, -3);
// A road 23 cells long with the key at its +x end next to that ledge and the exit at the other end:
// (23 x 3 - 1) x 4 states with the key and as many without, plus the ledge's 72, which the ball explores
// well before the 4.6 s the road back takes.
const std::string ROUTE =
    Depart() + Dalle(-20, 2, -1, 1, 0) + Dalle(3, 5, -1, 1, -3) + Ligne(6, 2, 0, 1) + Ligne(5, -20, 0, 1);

struct CasEtats {
  const char* nom;
  std::string niveau;
  unsigned etats;
  unsigned impasses;
  unsigned enChemin;
};

class EtatsTest : public ::testing::TestWithParam<CasEtats> {};

TEST_P(EtatsTest, CompteLesEtatsEtLesImpasses) {
  const Recherche recherche = ChercherTout(LireTexteNiveau(GetParam().niveau));
  ASSERT_TRUE(recherche.trouve);
  EXPECT_EQ(recherche.etatsAtteints, GetParam().etats);
  EXPECT_EQ(recherche.impasses, GetParam().impasses);
  EXPECT_EQ(recherche.impassesEnChemin, GetParam().enChemin);
}

INSTANTIATE_TEST_SUITE_P(Petits, EtatsTest,
                         ::testing::Values(CasEtats{"Plateau", PLATEAU, 64, 0, 0},
                                           CasEtats{"CornicheAtteinteApresLaVictoire", CORNICHE, 136, 72, 0},
                                           CasEtats{"CornicheAtteinteEnChemin", ROUTE, 616, 72, 72}),
                         [](const ::testing::TestParamInfo<CasEtats>& info) { return std::string(info.param.nom); });

// A thin road whose key lies 33 s away: every state reached within the countdown is too late to win, and
// the states counted are those of the countdown, as many as on the same road without an exit.
const std::string ROUTE_TROP_LONGUE = Depart(-99, 1) + Dalle(-99, 99, 0, 0, 0) + Ligne(6, 98, 0, 1);

TEST(EtatsTest, AucunEtatALHeureQuandLaVictoireLaPlusRapideEstTropLongue) {
  const Recherche recherche = ChercherTout(LireTexteNiveau(ROUTE_TROP_LONGUE + Ligne(5, 99, 0, 1)));
  ASSERT_TRUE(recherche.trouve);
  EXPECT_GT(recherche.plan.dureeMs, COMPTE_A_REBOURS_MS);
  EXPECT_GT(recherche.etatsAtteints, 0u);
  EXPECT_EQ(recherche.impasses, recherche.etatsAtteints);
  const Recherche sansSortie = ChercherTout(LireTexteNiveau(ROUTE_TROP_LONGUE));
  EXPECT_FALSE(sansSortie.trouve);
  EXPECT_EQ(sansSortie.etatsAtteints, recherche.etatsAtteints);
}

// A road two boxes wide and 124 long, the key and the exit at its start: the ball reaches all of it well
// within the countdown (the far end in 21 s), 247 x 4 states without the key and as many with it, and
// all of them can win; but from the far half the way back takes longer than the time left.
TEST(EtatsTest, LesEtatsTropLoinPourRevenirATempsSontDesImpasses) {
  const Recherche recherche = ChercherTout(
      LireTexteNiveau(Depart(-62, 1) + Dalle(-62, 61, 0, 1, 0) + Ligne(6, -61, 0, 1) + Ligne(5, -62, 1, 1)));
  ASSERT_TRUE(recherche.trouve);
  EXPECT_EQ(recherche.etatsAtteints, 247u * 4 * 2);
  EXPECT_GT(recherche.impasses, 0u);
  EXPECT_LT(recherche.impasses, recherche.etatsAtteints);
  EXPECT_EQ(recherche.impassesEnChemin, 0u);
}

// Only the plan's own search is made unless the countdown is asked for: nothing is counted.
TEST(EtatsTest, LePlanSeulNeCompteRien) {
  const NiveauLu niveau = LireTexteNiveau(CORNICHE);
  const Regles regles(niveau.grille);
  const Recherche recherche = Chercher(regles, *regles.EtatInitial(), {});
  const Recherche complete = ChercherTout(niveau);
  ASSERT_TRUE(recherche.trouve);
  EXPECT_EQ(recherche.etatsAtteints, 0u);
  EXPECT_EQ(recherche.plan.dureeMs, complete.plan.dureeMs);
  EXPECT_EQ(recherche.plan.etapes.size(), complete.plan.etapes.size());
}

struct CasBilan {
  const char* nom;
  std::string niveau;
  std::vector<int> coups;  // roll, climb, edge, jump, long jump, turn, drop
  std::vector<int> hauteurs;
  std::vector<int> pesenteurs;  // axis numbers, in increasing order
  int piegesEvites;
};

class BilanTest : public ::testing::TestWithParam<CasBilan> {};

TEST_P(BilanTest, CompteLesCoupsDuPlanParSorte) {
  const NiveauLu niveau = LireTexteNiveau(GetParam().niveau);
  const Regles regles(niveau.grille);
  const Recherche recherche = Chercher(regles, *regles.EtatInitial(), {});
  ASSERT_TRUE(recherche.trouve);
  const BilanDuPlan bilan = Bilan(regles, recherche.plan);
  std::vector<int> coups;
  for (int coup = 0; coup < static_cast<int>(Coup::NOMBRE); ++coup) coups.push_back(bilan.coups[coup]);
  EXPECT_EQ(coups, GetParam().coups);
  EXPECT_EQ(bilan.hauteursDesChutes, GetParam().hauteurs);
  std::vector<int> pesenteurs;
  for (int axe = 0; axe < NOMBRE_AXES; ++axe) {
    if (bilan.pesenteurs & (1u << axe)) pesenteurs.push_back(axe);
  }
  EXPECT_EQ(pesenteurs, GetParam().pesenteurs);
  EXPECT_EQ(bilan.NombreDePesenteurs(), static_cast<int>(GetParam().pesenteurs.size()));
  EXPECT_EQ(bilan.piegesEvites, GetParam().piegesEvites);
}

const int X_PLUS = 0;  // axis numbers of Axe
const int Z_MOINS = 5;

INSTANTIATE_TEST_SUITE_P(
    Petits, BilanTest,
    ::testing::Values(
        // Three rolls and one turn, whichever corner the turn is made at.
        CasBilan{"RoulementsEtUnTour", PLATEAU, {3, 0, 0, 0, 0, 1, 0}, {}, {Z_MOINS}, 0},
        // Up the pillar's face and over its top edge onto the exit.
        CasBilan{"MonteeEtBord",
                 Depart() + Dalle(0, 3, 0, 0, 0) + Dalle(4, 4, 0, 0, 0) + Dalle(4, 4, 0, 0, 1) + Dalle(4, 4, 0, 0, 2) +
                     Ligne(6, 2, 0, 1) + Ligne(5, 4, 0, 3),
                 {4, 1, 1, 0, 0, 0, 0},
                 {},
                 {X_PLUS, Z_MOINS},
                 0},
        // One jump of three cells over the gap onto the key, one roll onto the exit.
        CasBilan{"SautLong",
                 Depart() + Dalle(0, 1, 0, 0, 0) + Dalle(3, 4, 0, 0, 0) + Ligne(6, 3, 0, 1) + Ligne(5, 4, 0, 1),
                 {1, 0, 0, 0, 1, 0, 0},
                 {},
                 {Z_MOINS},
                 0},
        // Over the spikes onto the key: a jump on solid ground that flies over a trap.
        CasBilan{"SautParDessusUnPiege",
                 Depart() + Dalle(0, 4, 0, 0, 0) + Ligne(9, 2, 0, 1) + Ligne(6, 3, 0, 1) + Ligne(5, 4, 0, 1),
                 {1, 0, 0, 1, 0, 0, 0},
                 {},
                 {Z_MOINS},
                 1},
        // Off the end of the upper row, three cells down onto the lower one.
        CasBilan{"ChuteDeTroisCases",
                 Depart() + Dalle(0, 1, 0, 0, 0) + Dalle(2, 4, 0, 0, -3) + Ligne(6, 3, 0, -2) + Ligne(5, 4, 0, -2),
                 {2, 0, 0, 0, 0, 0, 1},
                 {3},
                 {Z_MOINS},
                 0},
        // Rolling past the spikes beside the ball's lane.
        CasBilan{"RoulementACoteDUnPiege", PLATEAU + Ligne(9, 1, -1, 1), {3, 0, 0, 0, 0, 1, 0}, {}, {Z_MOINS}, 1}),
    [](const ::testing::TestParamInfo<CasBilan>& info) { return std::string(info.param.nom); });

}  // namespace
