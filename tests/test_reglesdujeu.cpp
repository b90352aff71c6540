// The rule decisions on their own: the probes, where each move ends, the forward action under each move,
// the jump across a gap, the fall's limit and hold, the fall rule, the cell rules, the exits, the traps,
// the keys and the start.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "niveau.h"
#include "reglesdujeu.h"

namespace {

// One row of the table below: the probes read around the ball, the three flags in the order
// ChoisirAvancee takes them (jump, descent, fall), and the move it must answer.
struct CasAvancee {
  const char* nom;
  Sondes sondes;
  bool enSaut, enDescente, enChute;
  Avancee attendue;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// CasAvancee. A failing row is then printed by its name rather than as raw bytes.
void PrintTo(const CasAvancee& cas, std::ostream* flux) { *flux << cas.nom; }

// Ground under the ball, nothing else around it.
Sondes Sol() {
  // Only the probe below is set here. The others keep what a default-built Sondes holds, and the
  // rows rely on that not being CASE_BOITE.
  Sondes s;
  s.m_caseDessous = CASE_BOITE;
  return s;
}

// The probes come by value, so the caller's copy is untouched and calls can be nested to add
// several boxes. The pointer to member lets a row name the one probe it changes.
Sondes Avec(Sondes s, int Sondes::*champ) {
  s.*champ = CASE_BOITE;
  return s;
}

class ActionDeLAvancee : public ::testing::TestWithParam<CasAvancee> {};

// The rows differ from one another by one probe or one flag, so a failing name points to the
// condition that went wrong. Keep that when adding a row.
TEST_P(ActionDeLAvancee, PremiereLigneQuiConvient) {
  const CasAvancee& cas = GetParam();
  EXPECT_EQ(ChoisirAvancee(cas.sondes, cas.enSaut, cas.enDescente, cas.enChute), cas.attendue);
}

// Bare Sol() is the edge of a box, and the flags alone decide there: Descente with none set, Pas
// in a jump, Refusee in a descent or a fall. With no flag set, a single box at one of the four
// side probes is enough to turn that descent into a refusal. The lambda makes each row's name part
// of the test's name, so names must be unique and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Lignes, ActionDeLAvancee,
    ::testing::Values(
        CasAvancee{"PasSurLeSol", Avec(Sol(), &Sondes::m_caseDevantDessous), false, false, false, Avancee::Pas},
        CasAvancee{"PasAuDessusDuVideEnSaut", Sol(), true, false, false, Avancee::Pas},
        CasAvancee{"DescenteAuBord", Sol(), false, false, false, Avancee::Descente},
        CasAvancee{"PasDeDescenteEnDescente", Sol(), false, true, false, Avancee::Refusee},
        CasAvancee{"PasDeDescenteEnChute", Sol(), false, false, true, Avancee::Refusee},
        CasAvancee{"MonteeDevantUnMur", Avec(Sol(), &Sondes::m_caseDevant), false, false, false, Avancee::Montee},
        CasAvancee{"MonteeEnSaut", Avec(Sol(), &Sondes::m_caseDevant), true, false, false, Avancee::Montee},
        CasAvancee{"RefuseePresDuSolAGauche", Avec(Sol(), &Sondes::m_caseDessousGauche), false, false, false,
                   Avancee::Refusee},
        CasAvancee{"RefuseePresDuSolADroite", Avec(Sol(), &Sondes::m_caseDessousDroite), false, false, false,
                   Avancee::Refusee},
        CasAvancee{"RefuseePresDuTrouAGauche", Avec(Sol(), &Sondes::m_caseDevantDessousGauche), false, false, false,
                   Avancee::Refusee},
        CasAvancee{"RefuseePresDuTrouADroite", Avec(Sol(), &Sondes::m_caseDevantDessousDroite), false, false, false,
                   Avancee::Refusee}),
    [](const ::testing::TestParamInfo<CasAvancee>& info) { return std::string(info.param.nom); });

// The second argument says whether the ball is in a descent. It changes which gap counts, as the
// same landing box two cells ahead is accepted without it and refused with it.
TEST(SautLong, TrouDevantPuisSolUneOuDeuxCasesPlusLoin) {
  const Sondes trouPuisSol = Avec(Sol(), &Sondes::m_caseDevant2Dessous);
  EXPECT_TRUE(EstSautLong(trouPuisSol, false));
  EXPECT_FALSE(EstSautLong(trouPuisSol, true));  // not during a descent
  EXPECT_TRUE(EstSautLong(Avec(Sol(), &Sondes::m_caseDevant3Dessous), false));
  // In a descent the gap may lie one cell farther: ground under the cell ahead, nothing at two,
  // ground at three.
  EXPECT_TRUE(EstSautLong(Avec(Avec(Sol(), &Sondes::m_caseDevantDessous), &Sondes::m_caseDevant3Dessous), true));
  EXPECT_FALSE(EstSautLong(Avec(Sol(), &Sondes::m_caseDevantDessous), false));
  EXPECT_FALSE(EstSautLong(Sol(), false));
}

// The height is the number of cells dropped, one less than the depth of the first box, since a box
// at depth 1 already carries the ball.
TEST(Chute, HauteurJusquALaPremiereBoiteEtLimiteMortelle) {
  struct Cas {
    int profondeurBoite;  // 0: no box below
    int hauteur;
  };
  // The two middle rows sit on either side of the limit: a box one short of
  // PROFONDEUR_CHUTE_MORTELLE still gives a height, while one at that depth counts the same as no
  // box at all.
  const Cas cas[] = {{1, 0},
                     {2, 1},
                     {PROFONDEUR_CHUTE_MORTELLE - 1, PROFONDEUR_CHUTE_MORTELLE - 2},
                     {PROFONDEUR_CHUTE_MORTELLE, CHUTE_MORTELLE},
                     {0, CHUTE_MORTELLE}};
  for (const Cas& c : cas) {
    // The first box counts, not the one under it.
    const auto codeA = [&](int profondeur) {
      // The test for a depth above 0 matters: without it the row with no box would get one at
      // depth 1, because 1 == 0 + 1. The second box, one deeper, catches a scan that keeps the
      // last box it meets: for depth 2 it would answer 2 instead of 1.
      const bool boite =
          c.profondeurBoite > 0 && (profondeur == c.profondeurBoite || profondeur == c.profondeurBoite + 1);
      return boite ? CASE_BOITE : CASE_VIDE;
    };
    EXPECT_EQ(HauteurDeChute(codeA), c.hauteur) << "box at depth " << c.profondeurBoite;
  }
}

TEST(RegleDeCase, UnCodeUneRegle) {
  EXPECT_EQ(RegleDeLaCase(CASE_SORTIE), RegleDeCase::Sortie);
  EXPECT_EQ(RegleDeLaCase(CASE_PIEGE), RegleDeCase::Piege);
  EXPECT_EQ(RegleDeLaCase(CASE_CLE), RegleDeCase::Cle);
  // Codes with no rule, the plain number 42 included, must fall through to Aucune instead of
  // landing on one of the three rules above.
  for (int code : {CASE_VIDE, CASE_BOITE, CASE_JETON, 42}) EXPECT_EQ(RegleDeLaCase(code), RegleDeCase::Aucune) << code;
}

TEST(Sorties, OuvertesAvecLaDerniereCleSeulement) {
  // Equal counts are not enough: a level without keys has 0 of 0 taken, and its exits stay shut.
  EXPECT_FALSE(SortiesOuvertes(0, 0));
  EXPECT_FALSE(SortiesOuvertes(1, 2));
  EXPECT_TRUE(SortiesOuvertes(2, 2));
}

// The ball's frame in the game's vectors: at (100, 100, 100), gravity -z, heading +x (its left is +y).
const Repos<Vecteur3D> BALLON = {{100, 100, 100}, {0, 0, -1}, {1, 0, 0}};

// Each probe must read its own point and no other. A pair of probes swapped, left for right for
// instance, fails here even if both points are read.
TEST(Sondes, ChaqueSondeLitSonPointDuRepere) {
  struct Cas {
    int Sondes::*membre;
    Vecteur3D point;
  };
  // The points follow from the ball's frame: ahead adds 1 to x, below takes 1 from z, left adds 1
  // to y. Ahead, below and left is therefore (101, 101, 99).
  const Cas cas[] = {{&Sondes::m_caseBallon, {100, 100, 100}},
                     {&Sondes::m_caseDessous, {100, 100, 99}},
                     {&Sondes::m_caseDevant, {101, 100, 100}},
                     {&Sondes::m_caseDevantDessous, {101, 100, 99}},
                     {&Sondes::m_caseDevantDessousGauche, {101, 101, 99}},
                     {&Sondes::m_caseDevantDessousDroite, {101, 99, 99}},
                     {&Sondes::m_caseDessousGauche, {100, 101, 99}},
                     {&Sondes::m_caseDessousDroite, {100, 99, 99}},
                     {&Sondes::m_caseDevant2Dessous, {102, 100, 99}},
                     {&Sondes::m_caseDevant3Dessous, {103, 100, 99}}};
  for (const Cas& c : cas) {
    // A box at that one point: only its probe sees it.
    const Sondes sondes =
        SonderAutour(BALLON, [&](const Vecteur3D& p) { return MemeVecteur(p, c.point) ? CASE_BOITE : CASE_VIDE; });
    // All ten probes are checked for each of the ten boxes, so a box seen by the wrong probe shows
    // up as well as one missed by its own.
    for (const Cas& autre : cas) {
      EXPECT_EQ(sondes.*autre.membre, autre.membre == c.membre ? CASE_BOITE : CASE_VIDE)
          << c.point.x << " " << c.point.y << " " << c.point.z;
    }
  }
}

// Checks the cell and both axes together, since a move can end in the right cell with gravity or
// heading turned the wrong way.
TEST(FinDuMouvement, CaseEtAxesAuBoutDeChaqueMouvement) {
  struct Cas {
    Mouvement mouvement;
    // Length of the move in cells. Only the jump and the fall rows give one; the other rows pass 0
    // and still expect their full move.
    int cellules;
    Repos<Vecteur3D> fin;
  };
  // Climbing keeps the cell: gravity takes the old heading, and the heading becomes the opposite
  // of the old gravity. Going down an edge moves one cell ahead and one below, to (101, 100, 99),
  // with gravity reversed from the old heading and the heading along the old gravity. The turns
  // change the heading alone, and the fall of 18 takes z from 100 to 82.
  const Cas cas[] = {
      {Mouvement::Pas, 0, {{101, 100, 100}, {0, 0, -1}, {1, 0, 0}}},
      {Mouvement::Montee, 0, {{100, 100, 100}, {1, 0, 0}, {0, 0, 1}}},
      {Mouvement::Descente, 0, {{101, 100, 99}, {-1, 0, 0}, {0, 0, -1}}},
      {Mouvement::TourAGauche, 0, {{100, 100, 100}, {0, 0, -1}, {0, 1, 0}}},
      {Mouvement::TourADroite, 0, {{100, 100, 100}, {0, 0, -1}, {0, -1, 0}}},
      {Mouvement::Saut, 3, {{103, 100, 100}, {0, 0, -1}, {1, 0, 0}}},
      {Mouvement::Chute, 18, {{100, 100, 82}, {0, 0, -1}, {1, 0, 0}}},
  };
  for (const Cas& c : cas) {
    const Repos<Vecteur3D> fin = FinDuMouvement(BALLON, c.mouvement, c.cellules);
    // The move is printed as a number because a scoped enumeration has no stream output of its
    // own.
    EXPECT_TRUE(MemeVecteur(fin.position, c.fin.position)) << static_cast<int>(c.mouvement);
    EXPECT_TRUE(MemeVecteur(fin.pesenteur, c.fin.pesenteur)) << static_cast<int>(c.mouvement);
    EXPECT_TRUE(MemeVecteur(fin.direction, c.fin.direction)) << static_cast<int>(c.mouvement);
  }
}

// Each reason holds the fall by itself; with none of them the ball is free to drop.
TEST(Chute, RetenuePendantUneDescenteUneChuteMortelleOuUnSautLong) {
  EXPECT_FALSE(ChuteRetenue(false, false, false));
  EXPECT_TRUE(ChuteRetenue(true, false, false));
  EXPECT_TRUE(ChuteRetenue(false, true, false));
  EXPECT_TRUE(ChuteRetenue(false, false, true));
}

// The fall rule itself: a held fall reads no cell and drops nothing, over void as over a box; otherwise
// the height down to the first box, 0 on a box, or the fatal fall.
TEST(Chute, DuBallonRetenueOuJusquALaBoite) {
  struct Cas {
    bool enDescente, chuteMortelle, sautLong;
    int profondeurBoite;  // 0: no box below
    int hauteur;
  };
  // The held rows are chosen so that a fall let through would give another answer: CHUTE_MORTELLE
  // over the void, or 3 with a box at depth 4. Their expected 0 can thus come only from the hold.
  const Cas cas[] = {
      {false, false, false, 1, 0}, {false, false, false, 4, 3}, {false, false, false, 0, CHUTE_MORTELLE},
      {true, false, false, 0, 0},  {false, true, false, 4, 0},  {false, false, true, 0, 0},
  };
  for (const Cas& c : cas) {
    // Counts the cells read for this row. The height alone cannot show that a held fall returns
    // before it looks at the grid.
    int lues = 0;
    const auto codeA = [&](int profondeur) {
      ++lues;
      return profondeur == c.profondeurBoite ? CASE_BOITE : CASE_VIDE;
    };
    const bool retenue = c.enDescente || c.chuteMortelle || c.sautLong;
    EXPECT_EQ(ChuteDuBallon(c.enDescente, c.chuteMortelle, c.sautLong, codeA), c.hauteur)
        << "box at depth " << c.profondeurBoite << (retenue ? ", fall held" : "");
    if (retenue) {
      EXPECT_EQ(lues, 0) << "a held fall reads no cell";
    }
  }
}

// Two traps in one cell, on its floor (-z) and on its wall (+x).
const Emplacement<Vecteur3D> PIEGES[] = {{{5, 5, 5}, {0, 0, -1}}, {{5, 5, 5}, {1, 0, 0}}};

// A trap acts when the cell's code, its position and its gravity all match. The second check finds
// the trap at index 1, so the search must go on past a trap of the same cell that faces another
// way.
TEST(Piege, SousLeBallonDansSaCaseAvecSaPesenteur) {
  const auto piege = [](unsigned i) { return PIEGES[i]; };
  const Vecteur3D cellule(5, 5, 5);
  EXPECT_TRUE(PiegeSousLeBallon(CASE_PIEGE, cellule, Vecteur3D(0, 0, -1), 2, piege));
  EXPECT_TRUE(PiegeSousLeBallon(CASE_PIEGE, cellule, Vecteur3D(1, 0, 0), 2, piege));
  EXPECT_FALSE(PiegeSousLeBallon(CASE_PIEGE, cellule, Vecteur3D(0, 1, 0), 2, piege));  // another face
  // The count bounds the search: with 1, index 1 is out of reach although the table holds a
  // matching trap there.
  EXPECT_FALSE(PiegeSousLeBallon(CASE_PIEGE, cellule, Vecteur3D(1, 0, 0), 1, piege));  // not in the level's count
  EXPECT_FALSE(PiegeSousLeBallon(CASE_PIEGE, Vecteur3D(5, 5, 6), Vecteur3D(0, 0, -1), 2, piege));
  EXPECT_FALSE(PiegeSousLeBallon(CASE_CLE, cellule, Vecteur3D(0, 0, -1), 2, piege));  // the cell was covered
}

// The answer is a mask where bit i stands for key i. Keys 0 and 2 share the cell (1, 2, 3), which
// gives 0b101, so both are taken at once; with a count of 2, key 2 is left out and 0b001 remains.
TEST(Cles, LesClesDeLaCaseQuellesQueSoientLeursPesenteurs) {
  const Vecteur3D cles[] = {{1, 2, 3}, {4, 5, 6}, {1, 2, 3}};
  const auto cle = [&](unsigned i) { return cles[i]; };
  EXPECT_EQ(ClesDeLaCase(CASE_CLE, Vecteur3D(1, 2, 3), 3, cle), 0b101u);
  EXPECT_EQ(ClesDeLaCase(CASE_CLE, Vecteur3D(4, 5, 6), 3, cle), 0b010u);
  EXPECT_EQ(ClesDeLaCase(CASE_CLE, Vecteur3D(1, 2, 3), 2, cle), 0b001u);
  EXPECT_EQ(ClesDeLaCase(CASE_CLE, Vecteur3D(7, 7, 7), 3, cle), 0u);
  EXPECT_EQ(ClesDeLaCase(CASE_SORTIE, Vecteur3D(1, 2, 3), 3, cle), 0u);  // the cell was covered
}

TEST(Depart, JouableAvecDeuxAxesPerpendiculaires) {
  struct Cas {
    Vecteur3D pesenteur, direction;
    bool jouable;
  };
  // A start needs two perpendicular axes of length 1, each along a grid axis. The last row shows
  // why length and angle do not suffice: (0.6, 0.8, 0) has length 1 and is perpendicular to z, yet
  // it points between two axes and is refused. Opposite, equal, zero and double-length vectors are
  // refused too.
  const Cas cas[] = {
      {{0, 0, -1}, {1, 0, 0}, true},   {{0, 1, 0}, {0, 0, -1}, true},       {{0, 0, -1}, {0, 0, 1}, false},
      {{0, 0, -1}, {0, 0, -1}, false}, {{0, 0, 0}, {1, 0, 0}, false},       {{0, 0, -2}, {1, 0, 0}, false},
      {{1, 1, 0}, {0, 0, 1}, false},   {{0.6f, 0.8f, 0}, {0, 0, 1}, false},
  };
  for (const Cas& c : cas) {
    EXPECT_EQ(DepartJouable(c.pesenteur, c.direction), c.jouable)
        << c.pesenteur.x << " " << c.pesenteur.y << " " << c.pesenteur.z << " / " << c.direction.x << " "
        << c.direction.y << " " << c.direction.z;
  }
}

// Either flag alone spares the ball; a trap bursts it when neither is set.
TEST(Piege, CreveSaufEnSautOuEnChuteMortelle) {
  EXPECT_TRUE(PiegeCreve(false, false));
  EXPECT_FALSE(PiegeCreve(true, false));
  EXPECT_FALSE(PiegeCreve(false, true));
}

}  // namespace
