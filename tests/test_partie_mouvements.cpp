// Whole games on small levels: how the rules turn keys and grid cells into the ball's moves.
#include <gtest/gtest.h>

#include "camera.h"
#include "moteurdejeu.h"
#include "partie_test.h"

namespace {

// Every script first ends the opening fly-over with the confirm key, which also starts the countdown.
const char* const DEBUT = "0 press return\n";

struct CasMouvement {
  const char* nom;
  std::string niveau;
  std::string script;
  float position[3];
  float pesenteur[3];
  float direction[3];
  int causeFin;
};

void PrintTo(const CasMouvement& cas, std::ostream* flux) { *flux << cas.nom; }

class Mouvements : public PartieTest, public testing::WithParamInterface<CasMouvement> {};

TEST_P(Mouvements, FinissentDansLEtatAttendu) {
  const CasMouvement& cas = GetParam();
  const EtatFinal etat = Jouer(cas.niveau, std::string(DEBUT) + cas.script);
  AttendrePosition(etat, cas.position[0], cas.position[1], cas.position[2]);
  for (int i = 0; i < 3; ++i) {
    EXPECT_FLOAT_EQ(etat.pesenteur[i], cas.pesenteur[i]) << "pesenteur " << i;
    EXPECT_FLOAT_EQ(etat.direction[i], cas.direction[i]) << "direction " << i;
  }
  EXPECT_EQ(etat.causeFin, cas.causeFin);
  EXPECT_FALSE(etat.gagne);
}

// A row x = 0..5 whose last box has a neighbour beside it, so the ball cannot go over that edge.
const std::string RANGEE_BORDEE = RangeeDeBoites(0, 5) + "1 5 1 0 0 0 0\n" + DepartSurLeDessus(0, 0, 1);

INSTANTIATE_TEST_SUITE_P(
    Partie, Mouvements,
    testing::Values(
        CasMouvement{"un pas", RANGEE_BORDEE, "100 press up\n600 end\n", {101, 100, 101}, {0, 0, -1}, {1, 0, 0}, 0},
        CasMouvement{"la touche tenue roule jusqu'au bord refuse", RANGEE_BORDEE, "100 down up\n2500 up up\n3000 end\n",
                     {105, 100, 101}, {0, 0, -1}, {1, 0, 0}, 0},
        CasMouvement{"gravit le mur devant", RangeeDeBoites(0, 1) + "1 1 0 1 0 0 0\n1 1 0 2 0 0 0\n" + DepartSurLeDessus(0, 0, 1),
                     "100 press up\n1000 end\n", {100, 100, 101}, {1, 0, 0}, {0, 0, 1}, 0},
        CasMouvement{"gravit puis roule sur le mur", RangeeDeBoites(0, 1) + "1 1 0 1 0 0 0\n1 1 0 2 0 0 0\n" + DepartSurLeDessus(0, 0, 1),
                     "100 press up\n1200 press up\n2000 end\n", {100, 100, 102}, {1, 0, 0}, {0, 0, 1}, 0},
        CasMouvement{"passe le bord et descend le flanc", "1 0 0 0 0 0 0\n" + DepartSurLeDessus(0, 0, 1),
                     "100 press up\n1500 end\n", {101, 100, 100}, {-1, 0, 0}, {0, 0, -1}, 0},
        CasMouvement{"flanc puis dessous de la boite", "1 0 0 0 0 0 0\n" + DepartSurLeDessus(0, 0, 1),
                     "100 press up\n1500 press up\n3000 end\n", {100, 100, 99}, {0, 0, 1}, {-1, 0, 0}, 0},
        CasMouvement{"bord refuse quand une boite est a cote", "1 0 0 0 0 0 0\n1 0 1 0 0 0 0\n" + DepartSurLeDessus(0, 0, 1),
                     "100 press up\n1500 end\n", {100, 100, 101}, {0, 0, -1}, {1, 0, 0}, 0},
        CasMouvement{"tourne a gauche puis a droite", RANGEE_BORDEE, "100 press left\n600 press right\n1200 press right\n1800 end\n",
                     {100, 100, 101}, {0, 0, -1}, {0, -1, 0}, 0},
        CasMouvement{"le second virage est refuse pendant que la camera tourne", RANGEE_BORDEE,
                     "100 press left\n200 press left\n1000 end\n", {100, 100, 101}, {0, 0, -1}, {0, 1, 0}, 0},
        CasMouvement{"saute un trou d'une case", RangeeDeBoites(0, 1) + RangeeDeBoites(3, 4) + DepartSurLeDessus(1, 0, 1),
                     "100 press space\n100 down up\n420 up up\n1500 end\n", {103, 100, 101}, {0, 0, -1}, {1, 0, 0}, 0},
        CasMouvement{"sans saut le trou n'est pas franchi", RangeeDeBoites(0, 1) + "1 2 1 0 0 0 0\n" + RangeeDeBoites(3, 4) +
                                                                 DepartSurLeDessus(1, 0, 1),
                     "100 press up\n1500 end\n", {101, 100, 101}, {0, 0, -1}, {1, 0, 0}, 0},
        CasMouvement{"chute de 18 cases sans mal", "1 0 0 -18 0 0 0\n" + DepartSurLeDessus(0, 0, 1), "4000 end\n",
                     {100, 100, 83}, {0, 0, -1}, {1, 0, 0}, 0}));

TEST_F(PartieTest, ChuteDeVingtCasesMortelleSonNeufUneFois) {
  const EtatFinal etat = Jouer("1 0 0 -19 0 0 0\n" + DepartSurLeDessus(0, 0, 1), "0 press return\n3000 end\n");
  EXPECT_EQ(etat.causeFin, FIN_CHUTE);
  EXPECT_EQ(Joues(9), 1);
  EXPECT_EQ(Moteur().m_camera->m_penchee, true);
}

TEST_F(PartieTest, UnPasEstAussiRapideQuelQueSoitLeRythmeDesImages) {
  for (Uint32 pas : {4u, 10u, 16u, 40u}) {
    const EtatFinal etat = Jouer(RangeeDeBoites(0, 5) + "1 5 1 0 0 0 0\n" + DepartSurLeDessus(0, 0, 1),
                                 "0 press return\n100 down up\n700 up up\n2000 end\n", 2, pas);
    // 600 ms of a held key at 6 cells per second: the fourth step is under way when the key is released.
    AttendrePosition(etat, 104, 100, 101);
  }
}

}  // namespace
