// The rule decisions on their own: the forward action under each move, the jump across a gap, the fall's
// limit, the cell rules, the exits and the traps.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "niveau.h"
#include "reglesdujeu.h"

namespace {

struct CasAvancee {
  const char* nom;
  Sondes sondes;
  bool enSaut, enDescente, enChute;
  Avancee attendue;
};

void PrintTo(const CasAvancee& cas, std::ostream* flux) { *flux << cas.nom; }

// Ground under the ball, nothing else around it.
Sondes Sol() {
  Sondes s;
  s.dessous = CASE_BOITE;
  return s;
}

Sondes Avec(Sondes s, int Sondes::*champ) {
  s.*champ = CASE_BOITE;
  return s;
}

class ActionDeLAvancee : public ::testing::TestWithParam<CasAvancee> {};

TEST_P(ActionDeLAvancee, PremiereLigneQuiConvient) {
  const CasAvancee& cas = GetParam();
  EXPECT_EQ(ChoisirAvancee(cas.sondes, cas.enSaut, cas.enDescente, cas.enChute), cas.attendue);
}

INSTANTIATE_TEST_SUITE_P(
    Lignes, ActionDeLAvancee,
    ::testing::Values(CasAvancee{"PasSurLeSol", Avec(Sol(), &Sondes::devantDessous), false, false, false, Avancee::Pas},
                      CasAvancee{"PasAuDessusDuVideEnSaut", Sol(), true, false, false, Avancee::Pas},
                      CasAvancee{"DescenteAuBord", Sol(), false, false, false, Avancee::Descente},
                      CasAvancee{"PasDeDescenteEnDescente", Sol(), false, true, false, Avancee::Refusee},
                      CasAvancee{"PasDeDescenteEnChute", Sol(), false, false, true, Avancee::Refusee},
                      CasAvancee{"MonteeDevantUnMur", Avec(Sol(), &Sondes::devant), false, false, false,
                                 Avancee::Montee},
                      CasAvancee{"MonteeEnSaut", Avec(Sol(), &Sondes::devant), true, false, false, Avancee::Montee},
                      CasAvancee{"RefuseePresDuSolAGauche", Avec(Sol(), &Sondes::dessousGauche), false, false, false,
                                 Avancee::Refusee},
                      CasAvancee{"RefuseePresDuSolADroite", Avec(Sol(), &Sondes::dessousDroite), false, false, false,
                                 Avancee::Refusee},
                      CasAvancee{"RefuseePresDuTrouAGauche", Avec(Sol(), &Sondes::devantDessousGauche), false, false,
                                 false, Avancee::Refusee},
                      CasAvancee{"RefuseePresDuTrouADroite", Avec(Sol(), &Sondes::devantDessousDroite), false, false,
                                 false, Avancee::Refusee}),
    [](const ::testing::TestParamInfo<CasAvancee>& info) { return std::string(info.param.nom); });

TEST(SautLong, TrouDevantPuisSolUneOuDeuxCasesPlusLoin) {
  const Sondes trouPuisSol = Avec(Sol(), &Sondes::devant2Dessous);
  EXPECT_TRUE(EstSautLong(trouPuisSol, false));
  EXPECT_FALSE(EstSautLong(trouPuisSol, true));  // not during a descent
  EXPECT_TRUE(EstSautLong(Avec(Sol(), &Sondes::devant3Dessous), false));
  EXPECT_TRUE(EstSautLong(Avec(Avec(Sol(), &Sondes::devantDessous), &Sondes::devant3Dessous), true));
  EXPECT_FALSE(EstSautLong(Avec(Sol(), &Sondes::devantDessous), false));
  EXPECT_FALSE(EstSautLong(Sol(), false));
}

TEST(Chute, HauteurJusquALaPremiereBoiteEtLimiteMortelle) {
  struct Cas {
    int profondeurBoite;  // 0: no box below
    int hauteur;
  };
  const Cas cas[] = {{1, 0},
                     {2, 1},
                     {PROFONDEUR_CHUTE_MORTELLE - 1, PROFONDEUR_CHUTE_MORTELLE - 2},
                     {PROFONDEUR_CHUTE_MORTELLE, CHUTE_MORTELLE},
                     {0, CHUTE_MORTELLE}};
  for (const Cas& c : cas) {
    // The first box counts, not the one under it.
    const auto codeA = [&](int profondeur) {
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
  for (int code : {CASE_VIDE, CASE_BOITE, CASE_JETON, 42}) EXPECT_EQ(RegleDeLaCase(code), RegleDeCase::Aucune) << code;
}

TEST(Sorties, OuvertesAvecLaDerniereCleSeulement) {
  EXPECT_FALSE(SortiesOuvertes(0, 0));
  EXPECT_FALSE(SortiesOuvertes(1, 2));
  EXPECT_TRUE(SortiesOuvertes(2, 2));
}

TEST(Piege, CreveSaufEnSautOuEnChuteMortelle) {
  EXPECT_TRUE(PiegeCreve(false, false));
  EXPECT_FALSE(PiegeCreve(true, false));
  EXPECT_FALSE(PiegeCreve(false, true));
}

}  // namespace
