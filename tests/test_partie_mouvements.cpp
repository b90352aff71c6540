// Whole games on small levels: how the rules turn keys and grid cells into the ball's moves.
#include <gtest/gtest.h>

#include "camera.h"
#include "moteurdejeu.h"
#include "moteursonore.h"
#include "partie_test.h"
#include "parties_moteur.h"

namespace {

// The game (level and script, in parties_moteur.cpp) and where the ball ends.
struct CasMouvement {
  const char* partie;
  float position[3];
  float pesenteur[3];
  float direction[3];
  int causeFin;
};

void PrintTo(const CasMouvement& cas, std::ostream* flux) { *flux << cas.partie; }

class Mouvements : public PartieTest, public testing::WithParamInterface<CasMouvement> {};

TEST_P(Mouvements, FinissentDansLEtatAttendu) {
  const CasMouvement& cas = GetParam();
  const EtatFinal etat = JouerPartie(cas.partie);
  AttendrePosition(etat, cas.position[0], cas.position[1], cas.position[2]);
  for (int i = 0; i < 3; ++i) {
    EXPECT_FLOAT_EQ(etat.pesenteur[i], cas.pesenteur[i]) << "pesenteur " << i;
    EXPECT_FLOAT_EQ(etat.direction[i], cas.direction[i]) << "direction " << i;
  }
  EXPECT_EQ(etat.causeFin, cas.causeFin);
  EXPECT_FALSE(etat.gagne);
}

INSTANTIATE_TEST_SUITE_P(
    Partie, Mouvements,
    testing::Values(
        CasMouvement{"un pas", {101, 100, 101}, {0, 0, -1}, {1, 0, 0}, 0},
        CasMouvement{"la touche tenue roule jusqu'au bord refuse", {105, 100, 101}, {0, 0, -1}, {1, 0, 0}, 0},
        CasMouvement{"gravit le mur devant", {100, 100, 101}, {1, 0, 0}, {0, 0, 1}, 0},
        CasMouvement{"gravit puis roule sur le mur", {100, 100, 102}, {1, 0, 0}, {0, 0, 1}, 0},
        CasMouvement{"passe le bord et descend le flanc", {101, 100, 100}, {-1, 0, 0}, {0, 0, -1}, 0},
        CasMouvement{"flanc puis dessous de la boite", {100, 100, 99}, {0, 0, 1}, {-1, 0, 0}, 0},
        CasMouvement{"bord refuse quand une boite est a cote", {100, 100, 101}, {0, 0, -1}, {1, 0, 0}, 0},
        CasMouvement{"tourne a gauche puis a droite", {100, 100, 101}, {0, 0, -1}, {0, -1, 0}, 0},
        CasMouvement{"le second virage est refuse pendant que la camera tourne", {100, 100, 101}, {0, 0, -1},
                     {0, 1, 0}, 0},
        CasMouvement{"saute un trou d'une case", {103, 100, 101}, {0, 0, -1}, {1, 0, 0}, 0},
        CasMouvement{"sans saut le trou n'est pas franchi", {101, 100, 101}, {0, 0, -1}, {1, 0, 0}, 0},
        CasMouvement{"chute de 18 cases sans mal", {100, 100, 83}, {0, 0, -1}, {1, 0, 0}, 0}));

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
