// Tests of the solver's rule model and search on small hand-built levels.
#include <gtest/gtest.h>

#include <string>

#include "lecture.h"
#include "recherche.h"
#include "regles.h"
#include "texte_niveau.h"

namespace {

// The ball on (0, 0, 1) heading +x with gravity -z, above a floor at z = 0.
const std::string DEPART = Ligne(2, 0, 0, 1) + Ligne(3, 0, 0, -1) + Ligne(4, 1, 0, 0);

// Converts file coordinates, which may be negative, into grid coordinates by adding the same
// offset on each axis, so that expected cells can be written as they appear in a level.
Vec3 Monde(int x, int y, int z) { return {x + DECALAGE_GRILLE, y + DECALAGE_GRILLE, z + DECALAGE_GRILLE}; }

class ReglesTest : public ::testing::Test {
 protected:
  // DEPART places the ball but no box, so the text passed in must supply whatever holds it. The
  // grid is read first because the rules are built from it, and m_niveau is declared before
  // m_regles so that it is destroyed after them.
  void Charger(const std::string& texte) {
    m_niveau = LireTexteNiveau(DEPART + texte);
    m_regles.reset(new Regles(m_niveau.grille));
  }
  // The initial state is dereferenced unchecked: call Charger first, with a level that has one.
  Etat Depart() const { return *m_regles->EtatInitial(); }

  NiveauLu m_niveau;
  std::unique_ptr<Regles> m_regles;
};

struct CasAvancee {
  const char* nom;
  std::string niveau;
  Avancee attendue;
};

class AvanceeTest : public ReglesTest, public ::testing::WithParamInterface<CasAvancee> {};

TEST_P(AvanceeTest, ChoisitLaPremiereLigneQuiConvient) {
  Charger(GetParam().niveau);
  EXPECT_EQ(m_regles->ChoisirAvancee(Depart()), GetParam().attendue);
}

// A box in the ball's own cell ahead, (1, 0, 1), means a climb whether or not there is floor below
// it. With neither wall nor floor ahead the ball goes down over the edge, unless a box sits beside
// the floor box, at (0, 1, 0), or beside the missing one, at (1, -1, 0); the move is then refused.
INSTANTIATE_TEST_SUITE_P(
    Lignes, AvanceeTest,
    ::testing::Values(CasAvancee{"SolDevant", Rangee(0, 1, 0, 0), Avancee::Pas},
                      CasAvancee{"MurDevantAuDessusDuSol", Rangee(0, 1, 0, 0) + Ligne(1, 1, 0, 1), Avancee::Montee},
                      CasAvancee{"MurDevantAuDessusDuVide", Rangee(0, 0, 0, 0) + Ligne(1, 1, 0, 1), Avancee::Montee},
                      CasAvancee{"BordNu", Rangee(0, 0, 0, 0), Avancee::Descente},
                      CasAvancee{"BoitePresDuSol", Rangee(0, 0, 0, 0) + Ligne(1, 0, 1, 0), Avancee::Refusee},
                      CasAvancee{"BoitePresDuSolManquant", Rangee(0, 0, 0, 0) + Ligne(1, 1, -1, 0), Avancee::Refusee}),
    [](const ::testing::TestParamInfo<CasAvancee>& info) { return std::string(info.param.nom); });

TEST_F(ReglesTest, TourneAGaucheEtADroiteAutourDeLaPesenteur) {
  Charger(Rangee(0, 0, 0, 0));
  const Etat depart = Depart();
  // Heading +x with gravity -z: left is +y, right is -y.
  EXPECT_EQ(Axe(m_regles->Jouer(depart, Action::Gauche)->arrivee.direction), (Vec3{0, 1, 0}));
  EXPECT_EQ(Axe(m_regles->Jouer(depart, Action::Droite)->arrivee.direction), (Vec3{0, -1, 0}));
  // A turn changes the heading only; the ball stays in its cell.
  EXPECT_EQ(m_regles->Jouer(depart, Action::Gauche)->arrivee.cellule, depart.cellule);
}

TEST_F(ReglesTest, LaMonteeResteDansLaCaseLaPesenteurVersLeMur) {
  Charger(Rangee(0, 1, 0, 0) + Ligne(1, 1, 0, 1));
  // The old heading +x becomes the gravity, and the opposite of the old gravity, +z, becomes the
  // heading.
  const Issue issue = *m_regles->Jouer(Depart(), Action::Avancer);
  EXPECT_EQ(issue.arrivee.cellule, Monde(0, 0, 1));
  EXPECT_EQ(Axe(issue.arrivee.pesenteur), (Vec3{1, 0, 0}));
  EXPECT_EQ(Axe(issue.arrivee.direction), (Vec3{0, 0, 1}));
}

TEST_F(ReglesTest, LaDescenteContourneLAreteVersLaFaceAvant) {
  Charger(Rangee(0, 0, 0, 0));
  // The ball moves by heading plus gravity: (0, 0, 1) + (1, 0, 0) + (0, 0, -1) = (1, 0, 0). Its
  // new gravity is the reversed heading, and its new heading the old gravity.
  const Issue issue = *m_regles->Jouer(Depart(), Action::Avancer);
  EXPECT_EQ(issue.arrivee.cellule, Monde(1, 0, 0));
  EXPECT_EQ(Axe(issue.arrivee.pesenteur), (Vec3{-1, 0, 0}));
  EXPECT_EQ(Axe(issue.arrivee.direction), (Vec3{0, 0, -1}));
  // Round the underside and back up the far face: four descents bring the ball home.
  Etat etat = issue.arrivee;
  // The cells visited are (0, 0, -1), (-1, 0, 0) and then (0, 0, 1) again, always around the
  // single box.
  for (int i = 0; i < 3; ++i) etat = m_regles->Jouer(etat, Action::Avancer)->arrivee;
  EXPECT_EQ(etat.cellule, Monde(0, 0, 1));
  EXPECT_EQ(Axe(etat.pesenteur), (Vec3{0, 0, -1}));
}

struct CasSaut {
  const char* nom;
  std::string niveau;
  Action action;
  bool possible;
  Vec3 arrivee;  // file coordinates
};

class SautTest : public ReglesTest, public ::testing::WithParamInterface<CasSaut> {};

TEST_P(SautTest, AtterritOuLesReglesLeDisent) {
  Charger(GetParam().niveau);
  const std::optional<Issue> issue = m_regles->Jouer(Depart(), GetParam().action);
  // A refused jump gives an empty optional. This is checked before the landing cell, which is left
  // at zero in the refused cases and must not be compared.
  ASSERT_EQ(issue.has_value(), GetParam().possible);
  if (!issue) return;
  const Vec3 a = GetParam().arrivee;
  EXPECT_EQ(issue->arrivee.cellule, Monde(a.x, a.y, a.z));
}

// Defined above the suite that uses it, because namespace-scope objects of one source file are
// initialised in order of definition.
const std::string PIEGE_DEVANT = Rangee(0, 3, 0, 0) + Ligne(9, 1, 0, 1);

// Saut1, Saut2 and Saut3 aim one, two and three cells ahead, and the ball then falls if nothing is
// under it. With a box at z = -18 it lands at z = -17, a drop of 18 from z = 1, which is the
// deepest allowed; one cell more and the jump is refused. A trap matters on the landing cell but
// not on a cell flown over, and a box in the landing cell refuses the jump.
INSTANTIATE_TEST_SUITE_P(
    Sauts, SautTest,
    ::testing::Values(
        CasSaut{"TrouDUneCase", Rangee(0, 0, 0, 0) + Rangee(2, 3, 0, 0), Action::Saut2, true, {2, 0, 1}},
        CasSaut{"TrouDeDeuxCases", Rangee(0, 0, 0, 0) + Rangee(3, 3, 0, 0), Action::Saut3, true, {3, 0, 1}},
        CasSaut{"TropCourtPourLeTrou",
                Rangee(0, 0, 0, 0) + Rangee(3, 3, 0, 0) + Rangee(1, 1, 0, -3),
                Action::Saut1,
                true,
                {1, 0, -2}},
        CasSaut{"UnTrouDeTroisCasesNEstPasMarque", Rangee(0, 0, 0, 0) + Rangee(4, 4, 0, 0), Action::Saut3, false, {}},
        CasSaut{"ChuteSurUneBoitePlusBasse", Rangee(0, 0, 0, 0) + Rangee(1, 1, 0, -5), Action::Saut1, true, {1, 0, -4}},
        CasSaut{"ChuteDeDixHuitCases", Rangee(0, 0, 0, 0) + Rangee(1, 1, 0, -18), Action::Saut1, true, {1, 0, -17}},
        CasSaut{"ChuteTropProfonde", Rangee(0, 0, 0, 0) + Rangee(1, 1, 0, -19), Action::Saut1, false, {}},
        CasSaut{"ParDessusUnPiege", PIEGE_DEVANT, Action::Saut2, true, {2, 0, 1}},
        CasSaut{"SurUnPiege", PIEGE_DEVANT, Action::Saut1, false, {}},
        CasSaut{"DansUnMur", Rangee(0, 2, 0, 0) + Ligne(1, 2, 0, 1), Action::Saut2, false, {}}),
    [](const ::testing::TestParamInfo<CasSaut>& info) { return std::string(info.param.nom); });

TEST_F(ReglesTest, UnPasSurUnPiegeDeMemePesenteurCreveLeBallon) {
  Charger(PIEGE_DEVANT);
  EXPECT_FALSE(m_regles->Jouer(Depart(), Action::Avancer).has_value());
}

TEST_F(ReglesTest, UnPiegeSurUneAutreFaceNeFaitRien) {
  // The last three arguments give the trap the gravity +z, opposite to the ball's, so rolling
  // through its cell is harmless.
  Charger(Rangee(0, 3, 0, 0) + Ligne(9, 1, 0, 1, 0, 0, 1));
  EXPECT_TRUE(m_regles->Jouer(Depart(), Action::Avancer).has_value());
}

TEST_F(ReglesTest, LaDerniereCleOuvreLaSortie) {
  Charger(Rangee(0, 3, 0, 0) + Ligne(6, 1, 0, 1) + Ligne(6, 2, 0, 1) + Ligne(5, 3, 0, 1));
  Etat etat = Depart();
  // Keys are held as a bit mask: the first sets bit 0, giving 1, and the second adds bit 1, giving
  // 3.
  const unsigned attendues[] = {1u, 3u};
  for (unsigned cles : attendues) {
    etat = m_regles->Jouer(etat, Action::Avancer)->arrivee;
    EXPECT_EQ(etat.cles, cles);
  }
  EXPECT_TRUE(m_regles->Jouer(etat, Action::Avancer)->gagne);
}

TEST_F(ReglesTest, LaSortieNeFaitRienAvantLesCles) {
  Charger(Rangee(0, 2, 0, 0) + Ligne(5, 1, 0, 1) + Ligne(6, 2, 0, 1));
  // The step itself is legal, so an issue exists; it just does not win while a key is missing.
  const Issue issue = *m_regles->Jouer(Depart(), Action::Avancer);
  EXPECT_FALSE(issue.gagne);
}

TEST_F(ReglesTest, LeBallonPartantAuDessusDuVideTombeSurLaBoiteDessous) {
  // The start is at z = 1 and the top box at z = -4, so the initial state is already the landed
  // one, four cells lower at z = -3.
  Charger(Rangee(0, 0, 0, -4));
  EXPECT_EQ(Depart().cellule, Monde(0, 0, -3));
}

// Searches from the level's start with nothing forbidden.
Recherche ChercherDepuisLeDepart(const Regles& regles) { return Chercher(regles, *regles.EtatInitial(), {}); }

TEST_F(ReglesTest, UnNiveauSansCleEstDitImpossible) {
  Charger(Rangee(0, 3, 0, 0) + Ligne(5, 3, 0, 1));
  // ObstacleEvident needs only the rules and can answer without a search; the search must reach
  // the same verdict by itself.
  EXPECT_EQ(ObstacleEvident(*m_regles), "le niveau n'a pas de clé : ses sorties ne s'ouvrent jamais");
  EXPECT_FALSE(ChercherDepuisLeDepart(*m_regles).trouve);
}

TEST_F(ReglesTest, LaCleDerriereUnPiegeEstAtteinteEnLeSautant) {
  // A one-box-wide corridor: the trap cannot be walked round.
  Charger(Rangee(0, 4, 0, 0) + Ligne(9, 2, 0, 1) + Ligne(6, 4, 0, 1) + Ligne(5, 0, 0, 1));
  const Recherche recherche = ChercherDepuisLeDepart(*m_regles);
  ASSERT_TRUE(recherche.trouve);
  bool sautePardessus = false;
  for (const Etape& etape : recherche.plan.etapes) {
    // cellulesDuSaut lists the cells of a jump, and |= keeps the result true once one jump has
    // passed the trap's cell.
    for (const Vec3& cellule : etape.issue.cellulesDuSaut) sautePardessus |= cellule == Monde(2, 0, 1);
  }
  EXPECT_TRUE(sautePardessus);
}

TEST_F(ReglesTest, LeTrouEstFranchiParUnSaut) {
  // The hole covers x = 2 and 3, so crossing takes a three-cell jump, from 1 to 4 on the way out
  // and from 4 to 1 on the way back.
  Charger(Rangee(0, 1, 0, 0) + Rangee(4, 5, 0, 0) + Ligne(6, 5, 0, 1) + Ligne(5, 0, 0, 1));
  const Recherche recherche = ChercherDepuisLeDepart(*m_regles);
  ASSERT_TRUE(recherche.trouve);
  int sauts = 0;
  // The comparison yields 0 or 1, so the sum counts the three-cell jumps.
  for (const Etape& etape : recherche.plan.etapes) sauts += CasesDuSaut(etape.action) == 3;
  EXPECT_EQ(sauts, 2);  // there and back
}

TEST_F(ReglesTest, LaCleHorsDePorteeEstNommee) {
  Charger(Rangee(0, 3, 0, 0) + Rangee(10, 10, 0, 0) + Ligne(6, 10, 0, 1) + Ligne(5, 3, 0, 1));
  const Recherche recherche = ChercherDepuisLeDepart(*m_regles);
  ASSERT_FALSE(recherche.trouve);
  // The message gives the key's file coordinates, as the designer wrote them, not its grid
  // indices.
  EXPECT_EQ(ExpliquerEchec(*m_regles, recherche), "la clé en 10 0 1 ne peut pas être atteinte");
}

TEST_F(ReglesTest, UnLongCouloirPrendPlusQueLeCompteARebours) {
  // 200 cells to the key and back at a sixth of a second each: over a minute.
  Charger(Rangee(-99, 99, 0, 0) + Ligne(6, 99, 0, 1) + Ligne(5, -99, 0, 1));
  // The search does not stop at the countdown: it still returns the plan, and its length shows
  // that it is too slow.
  const Recherche recherche = ChercherDepuisLeDepart(*m_regles);
  ASSERT_TRUE(recherche.trouve);
  EXPECT_GT(recherche.plan.dureeMs, 30000);
}

TEST_F(ReglesTest, LaRecherchePrefereLePlusRapideDeDeuxChemins) {
  // Straight ahead (three cells, stepped or jumped) or a turn and a detour: the plan goes straight.
  Charger(Rangee(0, 3, 0, 0) + Rangee(0, 3, 1, 0) + Ligne(6, 2, 0, 1) + Ligne(5, 3, 0, 1));
  const Recherche recherche = ChercherDepuisLeDepart(*m_regles);
  ASSERT_TRUE(recherche.trouve);
  // Key and exit are two and three cells ahead, so three plain steps set the time to match.
  EXPECT_EQ(recherche.plan.dureeMs, 3 * DUREE_PAS);
  for (const Etape& etape : recherche.plan.etapes) EXPECT_NE(etape.action, Action::Gauche);
}

TEST_F(ReglesTest, UnCoupInterditEstEvite) {
  Charger(Rangee(0, 3, 0, 0) + Rangee(0, 3, 1, 0) + Ligne(6, 2, 0, 1) + Ligne(5, 3, 0, 1));
  const Etat depart = Depart();
  // A forbidden move is a pair of state and action, so rolling forward is excluded from the
  // starting state without being excluded elsewhere. The second row and the jumps still leave
  // other ways to the key.
  const Recherche recherche = Chercher(*m_regles, depart, {{NumeroEtat(depart), Action::Avancer}});
  ASSERT_TRUE(recherche.trouve);
  EXPECT_NE(recherche.plan.etapes.front().action, Action::Avancer);
}

}  // namespace
