// Tests of the solver's level reading: the remarks for the designer, and agreement with the game's reader.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "contexte_gl.h"
#include "dossier_temporaire.h"
#include "lecture.h"
#include "niveau.h"
#include "sdlglutils.h"
#include "texte_niveau.h"

namespace {

// Checks the reader that turns level text into a grid and a list of remarks. Parameterised cases
// append an awkward passage to a valid start and expect a single remark, with its line number and
// an excerpt of its wording. A second group passes the grid on to VerifierDepart, which judges the
// ball's support, gravity and heading apart from the reader's own remarks. The last test gives one
// text both to the game's Niveau, through a file, and to LireTexteNiveau, then compares the two
// results cell by cell.
const std::string DEPART = "1 0 0 0 0 0 0\n2 0 0 1 0 0 0\n3 0 0 -1 0 0 0\n4 1 0 0 0 0 0\n";

// Lines of one object type on the cells (1, 0, 1), (2, 0, 1) ... along x.
std::string Objets(int type, int nombre) {
  std::string texte;
  // The last three fields are a gravity of -z, so Objets(6, 2) gives "6 1 0 1 0 0 -1" and "6 2 0 1
  // 0 0 -1".
  for (int i = 1; i <= nombre; ++i) texte += std::to_string(type) + " " + std::to_string(i) + " 0 1 0 0 -1\n";
  return texte;
}

struct CasRemarque {
  const char* nom;
  std::string texte;  // appended after the four start lines
  int ligne;          // line of the remark, counting the four start lines
  const char* extrait;
};

class RemarqueTest : public ::testing::TestWithParam<CasRemarque> {};

TEST_P(RemarqueTest, NommeLaLigneEtLaRaison) {
  const NiveauLu niveau = LireTexteNiveau(DEPART + GetParam().texte);
  // This check is fatal because the next lines index remarques[0]; it also fails if one bad line
  // draws two remarks.
  ASSERT_EQ(niveau.remarques.size(), 1u);
  EXPECT_EQ(niveau.remarques[0].ligne, GetParam().ligne);
  EXPECT_NE(niveau.remarques[0].texte.find(GetParam().extrait), std::string::npos) << niveau.remarques[0].texte;
}

INSTANTIATE_TEST_SUITE_P(
    LignesIgnorees, RemarqueTest,
    ::testing::Values(CasRemarque{"SixChamps", "1 1 0 0 0 0\n", 5, "6 champs"},
                      CasRemarque{"HuitChamps", "1 1 0 0 0 0 0 0\n", 5, "8 champs"},
                      CasRemarque{"DoubleBlanc", "1  1 0 0 0 0 0\n", 5, "deux blancs à la suite"},
                      CasRemarque{"Tabulation", "1\t1 0 0 0 0 0\n", 5, "tabulation"},
                      CasRemarque{"TypeInconnu", "8 1 0 0 0 0 0\n", 5, "type de ligne 8"},
                      CasRemarque{"HorsDeLaGrille", "1 100 0 0 0 0 0\n", 5, "hors de la grille"},
                      CasRemarque{"SixiemeCle", Objets(6, 6), 10, "au plus 5"},
                      CasRemarque{"QuatriemeSortie", "5 1 0 1 0 0 -1\n5 2 0 1 0 0 -1\n5 3 0 1 0 0 -1\n5 4 0 1 0 0 -1\n",
                                  8, "au plus 3"},
                      CasRemarque{"ChampSansNombre", "1 1 a 0 0 0 0\n", 5, "champ 3"},
                      CasRemarque{"CommentaireLuCommeUneBoite", "# 1 2 3 4 5 6\n", 5, "ressemble à un commentaire"},
                      CasRemarque{"DeuxObjetsDansUneCase", "6 2 0 1 0 0 -1\n9 2 0 1 0 0 -1\n", 6,
                                  "contient déjà une clé"}),
    [](const ::testing::TestParamInfo<CasRemarque>& info) { return std::string(info.param.nom); });

TEST(LectureTest, CommentairesEtLignesVidesSansRemarque) {
  // The comment splits into seven fields, as an object line does, but its words are not numbers;
  // "# 1 2 3 4 5 6" does draw a remark. The line of three blanks must not count as doubled blanks
  // either.
  const NiveauLu niveau = LireTexteNiveau("# Level: a comment of several words\n\n" + DEPART + "   \n");
  EXPECT_TRUE(niveau.remarques.empty());
}

TEST(LectureTest, UneLigneAuDelaDeLaCapaciteNeLaissePasDObjet) {
  const NiveauLu niveau = LireTexteNiveau(DEPART + Objets(6, 6));
  EXPECT_EQ(niveau.grille.m_cles.size(), 5u);
  // The sixth key stands at (6, 0, 1) in the file, and each grid index is 100 higher.
  EXPECT_EQ(niveau.grille.Code({106, 100, 101}), CASE_VIDE);
}

struct CasDepart {
  const char* nom;
  std::string texte;
  const char* extrait;
};

class DepartTest : public ::testing::TestWithParam<CasDepart> {};

TEST_P(DepartTest, SignaleLeDepart) {
  const std::vector<Remarque> remarques = VerifierDepart(LireTexteNiveau(GetParam().texte).grille);
  // Each case may break one condition only, since a second remark would fail here.
  ASSERT_EQ(remarques.size(), 1u);
  EXPECT_NE(remarques[0].texte.find(GetParam().extrait), std::string::npos) << remarques[0].texte;
}

// In the first case the ball is at z = 2 and the box at z = 0, so the cell under the ball is
// empty. The other two append a second heading line, which replaces the one in DEPART; (2, 0, 0)
// is too long but still perpendicular to gravity, so it draws no other remark.
INSTANTIATE_TEST_SUITE_P(
    Depart, DepartTest,
    ::testing::Values(CasDepart{"PasSurUneBoite", "1 0 0 0 0 0 0\n2 0 0 2 0 0 0\n3 0 0 -1 0 0 0\n4 1 0 0 0 0 0\n",
                                "ne part pas d'une boîte"},
                      CasDepart{"Paralleles", DEPART + "4 0 0 1 0 0 0\n", "ne sont pas perpendiculaires"},
                      CasDepart{"DirectionTropLongue", DEPART + "4 2 0 0 0 0 0\n",
                                "direction de départ n'est pas un vecteur unitaire"}),
    [](const ::testing::TestParamInfo<CasDepart>& info) { return std::string(info.param.nom); });

TEST(LectureTest, UnDepartBienFormeSansRemarque) {
  EXPECT_TRUE(VerifierDepart(LireTexteNiveau(DEPART).grille).empty());
}

// The solver must see a level exactly as the game's own reader does, awkward lines included.
class AccordAvecLeJeu : public ContexteGL {
 protected:
  // GoogleTest calls this before it destroys the fixture, so the textures are released while the
  // ContexteGL base still exists. The test's local Niveau is already gone by then.
  void TearDown() override { LibererTextures(); }
  DossierTemporaire m_dossier;
};

TEST_F(AccordAvecLeJeu, MemesCasesEtMemesObjetsQueLeJeu) {
  const std::string texte =
      DEPART + "1 1 0 0 0 0 0\r\n1  2 0 0 0 0 0\n# 3 0 0 0 0 -1\n6 1 0 1 0 0 -1\n9 1 0 1 0 0 -1\n" +
      "1 1 x 0 0 0 0\n+1 4 0 0 0 0 0 \n5 99 99 99 1 0 0\n1 -101 0 0 0 0 0\n" + Objets(9, 11) + "2 -3 0 1 0 0 0\n";
  // A level holds its whole grid: some 32 MB, far too much for the stack.
  const std::unique_ptr<Niveau> niveau = std::make_unique<Niveau>(m_dossier.Ecrire("accord.lvl", texte));
  const Niveau& jeu = *niveau;
  const Grille grille = LireTexteNiveau(texte).grille;
  for (int x = 0; x < TAILLE_GRILLE; ++x) {
    for (int y = 0; y < TAILLE_GRILLE; ++y) {
      for (int z = 0; z < TAILLE_GRILLE; ++z) {
        // A fatal check stops at the first differing cell instead of printing one failure for
        // each.
        ASSERT_EQ(grille.Code({x, y, z}), jeu.m_grille[x][y][z]) << x << " " << y << " " << z;
      }
    }
  }
  EXPECT_EQ(grille.m_cles.size(), jeu.GetNombreCles());
  EXPECT_EQ(grille.m_pieges.size(), jeu.GetNombrePieges());
  EXPECT_EQ(grille.m_sorties.size(), jeu.GetNombreSorties());
  // The game keeps positions as floats; whole numbers this small convert exactly, so plain
  // equality is enough.
  EXPECT_EQ(static_cast<float>(grille.m_depart.x), jeu.GetposBallon()->x);
  EXPECT_EQ(static_cast<float>(grille.m_depart.z), jeu.GetposBallon()->z);
  EXPECT_EQ(static_cast<float>(grille.m_pesenteurDepart.z), jeu.GetPesenteur()->z);
}

}  // namespace
