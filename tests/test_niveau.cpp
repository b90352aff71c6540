// The level: reading level files into the grid and the lists, grid queries, and which box faces are drawn.
#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <map>
#include <memory>
#include <ostream>
#include <random>
#include <string>
#include <tuple>
#include <vector>

#include "boite.h"
#include "contexte_gl.h"
#include "dossier_temporaire.h"
#include "entetes_gl.h"
#include "images_test.h"
#include "monde_outils.h"
#include "niveau.h"
#include "sdlglutils.h"

namespace {

// An integer triple, used for expected cells and for expected vectors. The reader adds 100 to a
// file's coordinates, so "1 5 6 7 0 0 0" is expected at {105, 106, 107}: the file's range -100 to
// 99 becomes 0 to 199. Gravity and direction are not shifted.
struct Case {
  int x, y, z;
};

// The code is what m_grille holds for the cell, and it equals the type at the head of the line: 1
// for a box, 6 for a key, 9 for a trap.
struct CaseOccupee {
  int x, y, z;
  int code;
};

// Levels need the GL context, as in the game: they load the box texture.
class NiveauTest : public ContexteGL {
 protected:
  // The texture count is shared by the tests of a process. Without this release,
  // LectureDUnOutilIdentique could find textures loaded by an earlier test where it expects none.
  void TearDown() override { LibererTextures(); }

  // The caller owns the level. The file name is fixed, so a second call in the same test writes
  // over the first file; levels already built keep what they have read.
  std::unique_ptr<Niveau> Lire(const std::string& contenu) {
    return std::make_unique<Niveau>(m_dossier.Ecrire("niveau.lvl", contenu));
  }

  // Every cell of the grid that is not empty, with its code.
  static std::map<std::tuple<int, int, int>, int> CasesOccupees(const Niveau& niveau) {
    // Keyed by a tuple because std::map needs an ordering, which Case lacks. The scan visits all
    // 200 x 200 x 200 cells, eight million of them, so it costs far more than a look at a few
    // expected cells.
    std::map<std::tuple<int, int, int>, int> occupees;
    for (int x = 0; x < TAILLE_GRILLE; ++x) {
      for (int y = 0; y < TAILLE_GRILLE; ++y) {
        for (int z = 0; z < TAILLE_GRILLE; ++z) {
          // The raw code is kept without checking that it is a known one, so a stray value shows
          // up when the maps are compared.
          if (niveau.m_grille[x][y][z] != CASE_VIDE) occupees[std::make_tuple(x, y, z)] = niveau.m_grille[x][y][z];
        }
      }
    }
    return occupees;
  }

  // The comparison is exact, with no tolerance: the expected values are small integers or halves,
  // which a float holds without rounding. A null pointer ends this helper but not its caller,
  // since ASSERT returns from the current function alone.
  static void AttendreVecteur(const Vecteur3D* v, float x, float y, float z, const char* quoi) {
    ASSERT_NE(v, nullptr) << quoi;
    EXPECT_EQ(v->x, x) << quoi;
    EXPECT_EQ(v->y, y) << quoi;
    EXPECT_EQ(v->z, z) << quoi;
  }

  // GoogleTest builds a new fixture object for each test, so each one starts with a folder of its
  // own and its level.lvl cannot come from another test.
  DossierTemporaire m_dossier;
};

// ---------------------------------------------------------------------------------------------------
// Reading level files

struct CasLecture {
  // Ends up in the test's name through INSTANTIATE_TEST_SUITE_P, so it must be unique in the table
  // and made of letters and digits, without blanks or accents.
  const char* nom;
  // A std::string and not a C string, so that the case with a zero byte inside a field keeps what
  // follows that byte.
  std::string contenu;
  std::vector<Case> boites;  // in file order
  // Filled by position in the table, in this order: "0, 1, 0, 0" means no trap, one key, no token
  // and no exit. Swapping two of these members would silently change the meaning of the cases.
  unsigned int pieges, cles, jetons, sorties;
  Case ballon;  // world coordinates; (0, 0, 0) when no start line was kept
  // Taken as written in the file: "3 0 0 -1 0 0 0" gives {0, 0, -1}, whereas the start "2 0 0 1 0
  // 0 0" gives {100, 100, 101}.
  Case pesenteur;
  Case direction;
  // Start, gravity and direction lines have no entry here, because they write nothing in the grid.
  std::vector<CaseOccupee> cellules;  // every cell that is not empty
};

// GoogleTest finds this overload by argument-dependent lookup, so it has to stay in the namespace
// of CasLecture. Without it a failure would print the bytes of the structure instead of the case's
// name.
void PrintTo(const CasLecture& cas, std::ostream* sortie) { *sortie << cas.nom; }

// Two boxes, the ball's start, gravity, direction and a key. It must be defined before the tables
// that copy it: within one source file, such strings are built in the order of their definitions.
const std::string EXEMPLE =
    "1 0 0 0 0 0 0\n1 1 0 0 0 0 0\n2 0 0 1 0 0 0\n3 0 0 -1 0 0 0\n4 1 0 0 0 0 0\n6 1 0 1 0 0 -1\n";

// The carriage return stays attached to the seventh field, so the key's last value arrives as
// "-1\r". The case built with this expects exactly the same level as the plain example.
std::string EnCrLf(const std::string& texte) {
  std::string resultat;
  for (char c : texte) {
    if (c == '\n') resultat += '\r';
    resultat += c;
  }
  return resultat;
}

// A line counts when it splits into exactly seven fields at single blanks: "1  0 0 0 0 0 0" has
// eight, the second one empty, and is dropped. After the shift by 100, file coordinate 99 lands on
// 199 and is kept, while 100 lands on 200 and is dropped. Boxes must appear in file order, since
// the check goes slot by slot.
const CasLecture CAS_LECTURE[] = {
    {"ExempleDeSixLignes",
     EXEMPLE,
     {{100, 100, 100}, {101, 100, 100}},
     0,
     1,
     0,
     0,
     {100, 100, 101},
     {0, 0, -1},
     {1, 0, 0},
     {{100, 100, 100, 1}, {101, 100, 100, 1}, {101, 100, 101, 6}}},
    {"FinsDeLigneCrLf",
     EnCrLf(EXEMPLE),
     {{100, 100, 100}, {101, 100, 100}},
     0,
     1,
     0,
     0,
     {100, 100, 101},
     {0, 0, -1},
     {1, 0, 0},
     {{100, 100, 100, 1}, {101, 100, 100, 1}, {101, 100, 101, 6}}},
    {"QuatreChampsIgnores", "1 0 0 0\n", {}, 0, 0, 0, 0, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {}},
    {"HuitChampsIgnores", "1 0 0 0 0 0 0 0\n", {}, 0, 0, 0, 0, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {}},
    {"DoubleBlancFaitUnChampVide", "1  0 0 0 0 0 0\n", {}, 0, 0, 0, 0, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {}},
    {"BlancEnTeteFaitUnChampVide", " 1 0 0 0 0 0 0\n", {}, 0, 0, 0, 0, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {}},
    {"BlancFinalNeFaitPasDeChamp",
     "1 2 0 0 0 0 0 \n",
     {{102, 100, 100}},
     0,
     0,
     0,
     0,
     {0, 0, 0},
     {0, 0, 0},
     {0, 0, 0},
     {{102, 100, 100, 1}}},
    // "1\t5" is one field read as 1; a tab before a number is skipped like any leading white space.
    {"TabulationsNeSeparentPas",
     "1\t5 3 0 0 0 0 0\n1 0\t0 0 0 0 0\n1 \t4 0 0 0 0 0\n",
     {{103, 100, 100}, {104, 100, 100}},
     0,
     0,
     0,
     0,
     {0, 0, 0},
     {0, 0, 0},
     {0, 0, 0},
     {{103, 100, 100, 1}, {104, 100, 100, 1}}},
    {"PrefixeNumerique",
     "1 12ab 0 0 0 0 0\n",
     {{112, 100, 100}},
     0,
     0,
     0,
     0,
     {0, 0, 0},
     {0, 0, 0},
     {0, 0, 0},
     {{112, 100, 100, 1}}},
    {"Signes", "1 +2 -3 0 0 0 0\n", {{102, 97, 100}}, 0, 0, 0, 0, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {{102, 97, 100, 1}}},
    // A field without a number, or out of the range of int, keeps the value of the line before.
    {"ChampRateGardeLaValeurPrecedente",
     "1 5 6 7 0 0 0\n1 x 0 0 0 0 0\n1 99999999999 1 0 0 0 0\n1 - 2 0 0 0 0\n",
     {{105, 106, 107}, {105, 100, 100}, {105, 101, 100}, {105, 102, 100}},
     0,
     0,
     0,
     0,
     {0, 0, 0},
     {0, 0, 0},
     {0, 0, 0},
     {{105, 106, 107, 1}, {105, 100, 100, 1}, {105, 101, 100, 1}, {105, 102, 100, 1}}},
    // The second field becomes the type, the third goes to y: x keeps the previous line's 7.
    {"TypeIllisibleDecaleLesChamps",
     "1 7 0 0 0 0 0\nx 1 2 3 0 0 0\n",
     {{107, 100, 100}, {107, 102, 103}},
     0,
     0,
     0,
     0,
     {0, 0, 0},
     {0, 0, 0},
     {0, 0, 0},
     {{107, 100, 100, 1}, {107, 102, 103, 1}}},
    {"DerniereLigneDeDepartGagne",
     "2 0 0 1 0 0 0\n3 0 0 -1 0 0 0\n4 1 0 0 0 0 0\n2 5 -5 0 0 0 0\n3 0 1 0 0 0 0\n4 0 0 -1 0 0 0\n",
     {},
     0,
     0,
     0,
     0,
     {105, 95, 100},
     {0, 1, 0},
     {0, 0, -1},
     {}},
    // Both objects of a shared cell are kept; the cell holds the later code.
    {"CodesEcrasesParLesLignesSuivantes",
     "1 0 0 0 0 0 0\n6 0 0 0 0 0 -1\n9 1 0 0 0 0 -1\n1 1 0 0 0 0 0\n",
     {{100, 100, 100}, {101, 100, 100}},
     1,
     1,
     0,
     0,
     {0, 0, 0},
     {0, 0, 0},
     {0, 0, 0},
     {{100, 100, 100, 6}, {101, 100, 100, 1}}},
    {"HorsDeLaGrilleAbandonnees",
     "1 100 0 0 0 0 0\n1 -101 0 0 0 0 0\n1 0 0 100 0 0 0\n6 0 100 0 0 0 -1\n9 -101 0 0 0 0 1\n"
     "5 2147483647 0 0 0 0 1\n7 0 -2147483648 0 0 0 1\n2 0 0 150 0 0 0\n1 99 -100 -100 0 0 0\n"
     "1 -100 99 99 0 0 0\n",
     {{199, 0, 0}, {0, 199, 199}},
     0,
     0,
     0,
     0,
     {0, 0, 0},
     {0, 0, 0},
     {0, 0, 0},
     {{199, 0, 0, 1}, {0, 199, 199, 1}}},
    {"TypesInconnusIgnores",
     "0 0 0 0 0 0 0\n8 0 0 0 0 0 0\n-1 0 0 0 0 0 0\n10 0 0 0 0 0 0\n",
     {},
     0,
     0,
     0,
     0,
     {0, 0, 0},
     {0, 0, 0},
     {0, 0, 0},
     {}},
    {"LignesVidesCommentairesEtDerniereLigneSansSautDeLigne",
     "\n\n# un commentaire de plus de sept mots en tout ici\n\r\n1 0 0 0 0 0 0",
     {{100, 100, 100}},
     0,
     0,
     0,
     0,
     {0, 0, 0},
     {0, 0, 0},
     {0, 0, 0},
     {{100, 100, 100, 1}}},
    {"FichierVide", "", {}, 0, 0, 0, 0, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {}},
    {"OctetNulDansUnChamp",
     std::string("1 3\0 0 0 0 0 0\n", 16),
     {{103, 100, 100}},
     0,
     0,
     0,
     0,
     {0, 0, 0},
     {0, 0, 0},
     {0, 0, 0},
     {{103, 100, 100, 1}}},
    // A field of two million characters: its leading zeros still read as 7.
    {"ChampTresLong",
     "1 " + std::string(2000000, '0') + "7 0 0 0 0 0\n",
     {{107, 100, 100}},
     0,
     0,
     0,
     0,
     {0, 0, 0},
     {0, 0, 0},
     {0, 0, 0},
     {{107, 100, 100, 1}}},
    {"NombreImmense",
     "1 5 0 0 0 0 0\n1 " + std::string(1000000, '9') + " 1 0 0 0 0\n",
     {{105, 100, 100}, {105, 101, 100}},
     0,
     0,
     0,
     0,
     {0, 0, 0},
     {0, 0, 0},
     {0, 0, 0},
     {{105, 100, 100, 1}, {105, 101, 100, 1}}},
    {"LigneDUnMillionDeChamps",
     [] {
       // The last blank adds no field, so this line has exactly a million fields and is dropped.
       // The correct line after it shows that the reader resumes at the next line feed.
       std::string ligne;
       for (int i = 0; i < 1000000; ++i) ligne += "1 ";
       return ligne + "\n1 0 0 0 0 0 0\n";
     }(),
     {{100, 100, 100}},
     0,
     0,
     0,
     0,
     {0, 0, 0},
     {0, 0, 0},
     {0, 0, 0},
     {{100, 100, 100, 1}}},
};

// Runs every case of the table through two ways of reading, the constructor the game uses and
// LireFichier as a tool calls it, with the same expectations for both.
class LectureDeFichier : public NiveauTest, public ::testing::WithParamInterface<CasLecture> {
 protected:
  // Compares the whole level and not just what the case mentions: lists, start vectors and grid.
  // An object put in its list but not in its cell, or the reverse, therefore fails.
  static void AttendreLecture(const Niveau& niveau, const CasLecture& cas) {
    ASSERT_EQ(niveau.GetNombreBoites(), cas.boites.size());
    // Goes over every slot and not just the filled ones, so that a box left behind the count is
    // noticed: past the last expected box, a slot has to be null.
    for (unsigned int i = 0; i < PLACES_BOITES; ++i) {
      if (i >= cas.boites.size()) {
        EXPECT_EQ(niveau.m_boites[i], nullptr) << "box slot " << i;
        continue;
      }
      ASSERT_NE(niveau.m_boites[i], nullptr);
      const Case& attendue = cas.boites[i];
      AttendreVecteur(niveau.m_boites[i]->m_position, attendue.x, attendue.y, attendue.z, "box");
    }
    EXPECT_EQ(niveau.GetNombrePieges(), cas.pieges);
    EXPECT_EQ(niveau.GetNombreCles(), cas.cles);
    EXPECT_EQ(niveau.GetNombreJetons(), cas.jetons);
    EXPECT_EQ(niveau.GetNombreSorties(), cas.sorties);
    // A level without a start line keeps (0, 0, 0), which cannot be mistaken for a start in the
    // middle of the grid: that one reads (100, 100, 100).
    AttendreVecteur(niveau.GetposBallon(), cas.ballon.x, cas.ballon.y, cas.ballon.z, "ball start");
    AttendreVecteur(niveau.GetPesenteur(), cas.pesenteur.x, cas.pesenteur.y, cas.pesenteur.z, "gravity");
    AttendreVecteur(niveau.GetDirection(), cas.direction.x, cas.direction.y, cas.direction.z, "direction");

    // Both sides are complete maps, so the comparison catches an expected cell that is empty as
    // well as a filled cell that nobody expected.
    std::map<std::tuple<int, int, int>, int> attendues;
    for (const CaseOccupee& c : cas.cellules) attendues[std::make_tuple(c.x, c.y, c.z)] = c.code;
    EXPECT_EQ(CasesOccupees(niveau), attendues);
  }
};

// The level returned by Lire is a temporary. It lives until the end of the full expression, hence
// through the whole call that receives a reference to it.
TEST_P(LectureDeFichier, RemplitLaGrilleEtLesListes) { AttendreLecture(*Lire(GetParam().contenu), GetParam()); }

// A tool's reading, reports asked for, finds the same level as the game's, and loads no texture although
// the game's box picture is at hand in the working directory.
TEST_P(LectureDeFichier, LectureDUnOutilIdentique) {
  // Built without a path, then filled by LireFichier. This is the route that must leave textures
  // alone, whereas building from a path loads the box picture.
  const std::unique_ptr<Niveau> niveau = std::make_unique<Niveau>();
  const std::string chemin = m_dossier.Ecrire("niveau.lvl", GetParam().contenu);
  // The function does nothing, but passing one still asks for reports: asking for them must not
  // change what is read.
  ASSERT_TRUE(niveau->LireFichier(chemin, [](const SignalementLigne&) {}));
  AttendreLecture(*niveau, GetParam());
  // Zero is OpenGL's name for no texture. The count checked next would also catch a texture loaded
  // and then not stored in the level.
  EXPECT_EQ(niveau->m_texture, 0u);
  EXPECT_EQ(NombreTexturesChargees(), 0u);
}

// The lambda turns the case's name into the suffix of the test's name, so a single case can be run
// with a filter.
INSTANTIATE_TEST_SUITE_P(Niveau, LectureDeFichier, ::testing::ValuesIn(CAS_LECTURE),
                         [](const ::testing::TestParamInfo<CasLecture>& info) { return info.param.nom; });

TEST_F(NiveauTest, ExempleCleEtDernierType) {
  const std::unique_ptr<Niveau> niveau = Lire(EXEMPLE);
  ASSERT_EQ(niveau->GetNombreCles(), 1u);
  AttendreVecteur(niveau->GetCle(0), 101, 100, 101, "key");
  AttendreVecteur(niveau->GetPesenteurCle(0), 0, 0, -1, "key gravity");
  // Index 1 lies within the five key slots but past the one key read. The getter gives null there,
  // so a caller can tell an unused slot.
  EXPECT_EQ(niveau->GetCle(1), nullptr);
  EXPECT_EQ(niveau->GetPesenteurCle(1), nullptr);
  // The example ends with its key line, which is why 6 is expected. The member holds what the
  // reader saw last, not a property of the level.
  EXPECT_EQ(niveau->m_type, TYPE_CLE) << "the type of the last line read";
  // The getters hand out the level's own vectors.
  EXPECT_EQ(niveau->GetposBallon(), niveau->m_posBallon);
  // These compare addresses and not values: the pointers belong to the level, so a caller must not
  // delete them or use them after the level is gone.
  EXPECT_EQ(niveau->GetPesenteur(), niveau->m_pesenteur);
  EXPECT_EQ(niveau->GetDirection(), niveau->m_direction);
  EXPECT_EQ(niveau->GetCle(0), niveau->m_cles[0]);
}

TEST_F(NiveauTest, FichierAbsentOuIllisibleDonneUnNiveauVide) {
  // Two ways to fail: a name with no file behind it, and the temporary folder itself, which exists
  // but cannot be read as a file. Both must give an empty level whose three vectors are still
  // allocated.
  for (const std::string& chemin : {m_dossier.Chemin("absent.lvl"), m_dossier.Chemin("")}) {
    const std::unique_ptr<Niveau> niveau = std::make_unique<Niveau>(chemin);
    EXPECT_EQ(niveau->GetNombreBoites(), 0u) << chemin;
    EXPECT_EQ(
        niveau->GetNombrePieges() + niveau->GetNombreCles() + niveau->GetNombreJetons() + niveau->GetNombreSorties(),
        0u);
    AttendreVecteur(niveau->GetposBallon(), 0, 0, 0, "ball start");
    AttendreVecteur(niveau->GetPesenteur(), 0, 0, 0, "gravity");
    AttendreVecteur(niveau->GetDirection(), 0, 0, 0, "direction");
    EXPECT_TRUE(CasesOccupees(*niveau).empty());
  }
}

// Raw bytes, or lines of five to nine fields drawn from numbers of every size, signs, letters and blanks.
std::string Fouillis(std::mt19937& hasard, bool octetsBruts) {
  std::string contenu;
  if (octetsBruts) {
    // 262144 bytes, zero bytes and line feeds included. Lines of seven readable fields are very
    // unlikely here: this half tests the splitting more than the lists.
    for (int i = 0; i < (1 << 18); ++i) contenu += static_cast<char>(hasard() & 0xFF);
    return contenu;
  }
  // Awkward fields: an empty one makes two blanks in a row, "99999999999" does not fit in an int,
  // "12ab" reads as 12 and "\t3" as 3. The plain "9" and "6" are also types when they fall first
  // on a line.
  const std::string champs[] = {"", "-", "+7", "x", "\t3", "\r", "99999999999", "-2147483648", "12ab", "9", "6"};
  // The box type appears twice to be drawn more often, as its list is by far the longest to fill.
  const int types[] = {TYPE_BOITE,  TYPE_BOITE, TYPE_BALLON, TYPE_PESENTEUR, TYPE_DIRECTION,
                       TYPE_SORTIE, TYPE_CLE,   TYPE_JETON,  TYPE_PIEGE};
  for (int ligne = 0; ligne < 20000; ++ligne) {
    // Gives 5 to 9 fields. About one line in five gets the seven that the reader accepts; the
    // others must be dropped whole.
    const int nombre = 5 + static_cast<int>(hasard() % 5);
    for (int i = 0; i < nombre; ++i) {
      if (i > 0) contenu += ' ';
      // Two lines in three start with a known type. Otherwise too few would get past the type
      // check to fill the lists.
      if (i == 0 && hasard() % 3 != 0) {
        contenu += std::to_string(types[hasard() % (sizeof types / sizeof types[0])]);
      } else if (hasard() % 3 == 0) {
        contenu += champs[hasard() % (sizeof champs / sizeof champs[0])];
      } else {
        // Gives -120 to 120, a little beyond the grid's -100 to 99 on both sides. The cast comes
        // before the subtraction because the remainder is unsigned: 0 minus 120 would wrap to a
        // huge number.
        contenu += std::to_string(static_cast<int>(hasard() % 241) - 120);
      }
    }
    contenu += hasard() % 4 == 0 ? "\r\n" : "\n";
  }
  return contenu;
}

// Garbage must never crash the reader nor put anything outside the grid or the lists.
TEST_F(NiveauTest, FouillisSansDommage) {
  // The seed is fixed and the C++ standard defines the numbers mt19937 gives. Fouillis takes
  // remainders instead of using the library's distributions, whose results may differ between
  // implementations, so a failure can be reproduced.
  std::mt19937 hasard(20240611);
  // Rounds 0, 2 and 4 read raw bytes, rounds 1, 3 and 5 read lines of fields. The generator is
  // passed by reference, so each round gets different content.
  for (int essai = 0; essai < 6; ++essai) {
    const std::unique_ptr<Niveau> niveau = Lire(Fouillis(hasard, essai % 2 == 0));
    ASSERT_LE(niveau->GetNombreBoites(), MAX_BOITES);
    ASSERT_LE(niveau->GetNombrePieges(), MAX_PIEGES);
    ASSERT_LE(niveau->GetNombreCles(), MAX_CLES);
    ASSERT_LE(niveau->GetNombreJetons(), MAX_JETONS);
    ASSERT_LE(niveau->GetNombreSorties(), MAX_SORTIES);
    // The array has one slot more than the cap, and that slot must stay null even when far more
    // boxes than the cap are offered.
    EXPECT_EQ(niveau->m_boites[MAX_BOITES], nullptr);
    for (unsigned int i = 0; i < niveau->GetNombreBoites(); ++i) {
      const Vecteur3D* p = niveau->m_boites[i]->m_position;
      EXPECT_TRUE(p->x >= 0 && p->x < TAILLE_GRILLE && p->y >= 0 && p->y < TAILLE_GRILLE && p->z >= 0 &&
                  p->z < TAILLE_GRILLE);
    }
    for (const auto& occupee : CasesOccupees(*niveau)) {
      // Five codes are possible in a filled cell. Start, gravity and direction types must not
      // appear in the grid, nor any number from an unknown line.
      const int code = occupee.second;
      EXPECT_TRUE(code == CASE_BOITE || code == CASE_SORTIE || code == CASE_CLE || code == CASE_JETON ||
                  code == CASE_PIEGE)
          << code;
    }
    // Checked on the rounds made of lines, where both lists must overflow; otherwise the checks on
    // the caps above would prove little. Raw bytes give no such assurance.
    if (essai % 2 == 1) {
      EXPECT_EQ(niveau->GetNombreBoites(), MAX_BOITES) << "the soup of lines holds plenty of boxes";
      EXPECT_EQ(niveau->GetNombreCles(), MAX_CLES);
    }
    // The level is drawn in every round, boxes or not, since the capture stands on the left of the
    // &&. The check fails when there are boxes and nothing at all was drawn.
    EXPECT_FALSE(CapturerGL(CadreCube(-2.0, 202.0), [&] { niveau->Affiche(); }).polygones.empty() &&
                 niveau->GetNombreBoites() > 0);
  }
}

// ---------------------------------------------------------------------------------------------------
// Capacities

struct Capacite {
  const char* nom;
  int type;
  unsigned int maximum;
  // Pointers to the getters let one test body serve four lists. They must match the signatures
  // exactly, const included.
  unsigned int (Niveau::*nombre)() const;
  Vecteur3D* (Niveau::*position)(unsigned int) const;
  Vecteur3D* (Niveau::*pesenteur)(unsigned int) const;
};

void PrintTo(const Capacite& capacite, std::ostream* sortie) { *sortie << capacite.nom; }

// Line i of a list puts its object in file cell (i % 200 - 100, i / 200 - 100, 0), a cell of its own.
std::string Lignes(int type, unsigned int nombre) {
  std::string lignes;
  for (unsigned int i = 0; i < nombre; ++i) {
    lignes += std::to_string(type) + " " + std::to_string(static_cast<int>(i % 200) - 100) + " " +
              std::to_string(static_cast<int>(i / 200) - 100) + " 0 0 0 -1\n";
  }
  return lignes;
}

class Capacites : public NiveauTest, public ::testing::WithParamInterface<Capacite> {};

TEST_P(Capacites, JusquALaLimiteEtPasUnDePlus) {
  const Capacite& liste = GetParam();
  // The same result is expected from both files: the first shows that the cap can be reached, the
  // second that one more line changes nothing.
  for (unsigned int lignes : {liste.maximum, liste.maximum + 1}) {
    SCOPED_TRACE(std::to_string(lignes) + " lines");
    const std::unique_ptr<Niveau> niveau = Lire(Lignes(liste.type, lignes));
    ASSERT_EQ(((*niveau).*liste.nombre)(), liste.maximum);
    for (unsigned int i = 0; i < liste.maximum; ++i) {
      // The division is done on integers before the cast, so the row is a whole number: object 7
      // is expected at x = 7, y = 0. The file's shift by -100 and the reader's by +100 cancel out.
      const float x = static_cast<float>(i % 200), y = static_cast<float>(i / 200);
      AttendreVecteur(((*niveau).*liste.position)(i), x, y, 100, "position");
      AttendreVecteur(((*niveau).*liste.pesenteur)(i), 0, 0, -1, "gravity");
      EXPECT_EQ(niveau->GetGrille(static_cast<int>(x), static_cast<int>(y), 100), liste.type);
    }
    // The index equal to the cap is the first one outside the array, so the getter has to check
    // its argument before reading.
    EXPECT_EQ(((*niveau).*liste.position)(liste.maximum), nullptr);
    EXPECT_EQ(CasesOccupees(*niveau).size(), liste.maximum) << "the line over the limit leaves no cell";
  }
}

// Boxes are left out because their list is read straight from m_boites; they have their own test
// below. A new kind of object with a cap belongs in this table.
const Capacite CAPACITES[] = {
    {"Pieges", TYPE_PIEGE, MAX_PIEGES, &Niveau::GetNombrePieges, &Niveau::GetPiege, &Niveau::GetPesenteurPiege},
    {"Cles", TYPE_CLE, MAX_CLES, &Niveau::GetNombreCles, &Niveau::GetCle, &Niveau::GetPesenteurCle},
    {"Jetons", TYPE_JETON, MAX_JETONS, &Niveau::GetNombreJetons, &Niveau::GetJeton, &Niveau::GetPesenteurJeton},
    {"Sorties", TYPE_SORTIE, MAX_SORTIES, &Niveau::GetNombreSorties, &Niveau::GetSortie, &Niveau::GetPesenteurSortie},
};

INSTANTIATE_TEST_SUITE_P(Niveau, Capacites, ::testing::ValuesIn(CAPACITES),
                         [](const ::testing::TestParamInfo<Capacite>& info) { return info.param.nom; });

TEST_F(NiveauTest, DeuxCentQuaranteNeufBoitesAuPlus) {
  for (unsigned int lignes : {MAX_BOITES, MAX_BOITES + 1}) {
    SCOPED_TRACE(std::to_string(lignes) + " lines");
    const std::unique_ptr<Niveau> niveau = Lire(Lignes(TYPE_BOITE, lignes));
    ASSERT_EQ(niveau->GetNombreBoites(), MAX_BOITES);
    for (unsigned int i = 0; i < MAX_BOITES; ++i) {
      ASSERT_NE(niveau->m_boites[i], nullptr);
      AttendreVecteur(niveau->m_boites[i]->m_position, static_cast<float>(i % 200), static_cast<float>(i / 200), 100,
                      "box");
    }
    EXPECT_EQ(niveau->m_boites[MAX_BOITES], nullptr) << "the last slot is never filled";
    // The cell that the line over the cap would have taken. With a cap of 249 it is (49, 1), as
    // Lignes numbers its objects from zero.
    const int xRefusee = static_cast<int>(MAX_BOITES % 200), yRefusee = static_cast<int>(MAX_BOITES / 200);
    EXPECT_EQ(niveau->GetGrille(xRefusee, yRefusee, 100), CASE_VIDE) << "the 250th line leaves no cell";
    EXPECT_EQ(CasesOccupees(*niveau).size(), MAX_BOITES);
  }
}

// ---------------------------------------------------------------------------------------------------
// Reports on the lines set aside, or kept with a flaw

// A report in a few words: its line, its motive and the fields that explain it.
std::string Decrire(const SignalementLigne& signalement) {
  const std::string ligne = "line " + std::to_string(signalement.ligne) + ": ";
  const std::string type = "type " + std::to_string(signalement.type);
  const std::string cellule = " at " + std::to_string(signalement.x) + " " + std::to_string(signalement.y) + " " +
                              std::to_string(signalement.z);
  // No default case, so a compiler that warns about unhandled enumerators can point out a motive
  // added later. A value that matches none falls through to the last return.
  switch (signalement.motif) {
    case MotifSignalement::NombreDeChamps: return ligne + std::to_string(signalement.champs) + " fields";
    case MotifSignalement::TypeInconnu: return ligne + type + " unknown";
    case MotifSignalement::HorsDeLaGrille: return ligne + type + " outside" + cellule;
    case MotifSignalement::PlafondAtteint: return ligne + type + " over " + std::to_string(signalement.plafond);
    case MotifSignalement::ChampsSansNombre: {
      // Bit n - 1 stands for field n, counted from 1 as in the file: a mask with bits 2 and 5 set
      // gives " 3 6".
      std::string champs;  // every bit of the mask, so that a stray one past the seventh field shows
      for (unsigned int n = 1; n <= 32; ++n) {
        if (signalement.champsSansNombre & (1u << (n - 1))) champs += " " + std::to_string(n);
      }
      return ligne + "no number in field" + champs;
    }
    case MotifSignalement::CaseRecouverte:
      return ligne + type + " covers code " + std::to_string(signalement.codeRecouvert) + cellule;
  }
  return ligne + "motive " + std::to_string(static_cast<int>(signalement.motif)) + " unknown";
}

struct CasSignalement {
  const char* nom;
  std::string contenu;
  std::vector<std::string> attendus;  // as Decrire gives them, in file order
};

void PrintTo(const CasSignalement& cas, std::ostream* sortie) { *sortie << cas.nom; }

// The cases also fix the order of the checks. The number of fields comes first, then the type: "10
// 100 0 0 0 0 0" is reported as unknown, not as outside. Unreadable numbers are reported before
// the grid's limits, and the cap before a covered cell. Moving a check in the reader changes these
// lists.
const CasSignalement CAS_SIGNALEMENT[] = {
    {"LigneCorrecte", "1 0 0 0 0 0 0\n", {}},
    // Gravity and direction name no cell; the ball's start writes none, even over a box.
    {"DepartCorrect", "1 0 0 0 0 0 0\n2 0 0 0 0 0 0\n3 0 0 -150 0 0 0\n4 1 0 0 0 0 0\n", {}},
    {"SixChamps", "1 0 0 0 0 0\n", {"line 1: 6 fields"}},
    {"HuitChamps", "1 0 0 0 0 0 0 0\n", {"line 1: 8 fields"}},
    {"DoubleBlanc", "1  0 0 0 0 0 0\n", {"line 1: 8 fields"}},
    {"LigneVide", "\n", {"line 1: 0 fields"}},
    {"Commentaire", "# Niveau 1 : Premiers pas\n", {"line 1: 6 fields"}},
    {"UnMillionDeChamps",
     [] {
       // Each turn adds a digit and a blank. The closing blank opens no field, so the report must
       // say 1000000 and not 1000001.
       std::string ligne;
       for (int i = 0; i < 1000000; ++i) ligne += "1 ";
       return ligne + "\n";
     }(),
     {"line 1: 1000000 fields"}},
    // Line numbers count every line feed; a carriage return is a field, the last line needs no line feed.
    {"NumerosDeLigne", "\r\n1 0 0\n1 0 0 0 0 0 0\n1 2", {"line 1: 1 fields", "line 2: 3 fields", "line 4: 2 fields"}},
    {"TypeInconnu", "8 0 0 0 0 0 0\n", {"line 1: type 8 unknown"}},
    {"AucunType", "a b c d e f g\n", {"line 1: type 0 unknown"}},
    {"TypeInconnuHorsDeLaGrille", "10 100 0 0 0 0 0\n", {"line 1: type 10 unknown"}},
    {"HorsDeLaGrille",
     "1 100 0 0 0 0 0\n2 0 0 -101 0 0 0\n9 2147483647 0 0 0 0 1\n",
     {"line 1: type 1 outside at 100 0 0", "line 2: type 2 outside at 0 0 -101",
      "line 3: type 9 outside at 2147483647 0 0"}},
    {"ChampsSansNombre", "1 5 x 0 0 y 0\n", {"line 1: no number in field 3 6"}},
    {"NombreHorsDesEntiers", "1 99999999999 0 0 0 0 0\n", {"line 1: no number in field 2"}},
    {"TypeIllisible", "x 1 2 3 0 0 0\n", {"line 1: no number in field 1"}},
    {"CommentaireDeSeptChamps", "# 1 2 3 4 5 6\n", {"line 1: no number in field 1"}},
    // The kept line's flaw comes first, then the reason it is set aside after all.
    {"SansNombreEtHorsDeLaGrille",
     "1 100 0 0 x 0 0\n",
     {"line 1: no number in field 5", "line 1: type 1 outside at 100 0 0"}},
    {"CasesRecouvertes",
     "6 0 0 0 0 0 -1\n9 0 0 0 0 0 -1\n1 0 0 0 0 0 0\n1 0 0 0 0 0 0\n",
     {"line 2: type 9 covers code 6 at 0 0 0", "line 3: type 1 covers code 9 at 0 0 0",
      "line 4: type 1 covers code 1 at 0 0 0"}},
    {"SixiemeCle", Lignes(TYPE_CLE, MAX_CLES + 1), {"line 6: type 6 over 5"}},
    {"OnziemePiege", Lignes(TYPE_PIEGE, MAX_PIEGES + 1), {"line 11: type 9 over 10"}},
    {"OnziemeJeton", Lignes(TYPE_JETON, MAX_JETONS + 1), {"line 11: type 7 over 10"}},
    {"QuatriemeSortie", Lignes(TYPE_SORTIE, MAX_SORTIES + 1), {"line 4: type 5 over 3"}},
    // A line over the cap is set aside before its cell is looked at: it covers nothing.
    {"DeuxCentCinquantiemeBoite",
     Lignes(TYPE_BOITE, MAX_BOITES) + "1 -100 -100 0 0 0 0\n",
     {"line 250: type 1 over 249"}},
};

class Signalements : public NiveauTest, public ::testing::WithParamInterface<CasSignalement> {};

TEST_P(Signalements, ChaqueLigneEcarteeOuFautiveEstSignalee) {
  Niveau niveau;
  std::vector<std::string> recus;
  // Keeps a reference to recus, which is declared before it and so outlives it. The reports are
  // turned into text at once, with no need to keep a SignalementLigne after the call.
  const Signaleur decrire = [&recus](const SignalementLigne& signalement) { recus.push_back(Decrire(signalement)); };
  // Most of these files contain lines that are set aside, yet the result must be true: it tells
  // whether the file could be read, not whether its content was correct.
  ASSERT_TRUE(niveau.LireFichier(m_dossier.Ecrire("niveau.lvl", GetParam().contenu), decrire));
  // Comparing whole vectors checks the order and the number of reports too; a correct line must
  // add none.
  EXPECT_EQ(recus, GetParam().attendus);
}

INSTANTIATE_TEST_SUITE_P(Niveau, Signalements, ::testing::ValuesIn(CAS_SIGNALEMENT),
                         [](const ::testing::TestParamInfo<CasSignalement>& info) { return info.param.nom; });

TEST_F(NiveauTest, FichierAbsentSignaleEtLaisseLeNiveau) {
  Niveau niveau;
  // A default-built Signaleur means that nobody wants reports. The reader has to accept it, and
  // here it fills the level that the failed read must leave intact.
  ASSERT_TRUE(niveau.LireFichier(m_dossier.Ecrire("niveau.lvl", EXEMPLE), Signaleur()));
  unsigned int signalements = 0;
  // The file has to be opened before anything is cleared: after the failure the two boxes and the
  // key of the example must still be there, and the function must not have been called.
  EXPECT_FALSE(
      niveau.LireFichier(m_dossier.Chemin("absent.lvl"), [&signalements](const SignalementLigne&) { ++signalements; }));
  EXPECT_EQ(signalements, 0u);
  EXPECT_EQ(niveau.GetNombreBoites(), 2u);
  EXPECT_EQ(niveau.GetNombreCles(), 1u);
}

// ---------------------------------------------------------------------------------------------------
// Grid queries, getters and setters

struct LectureDeCase {
  int x, y, z;
  int code;
  const char* message;  // "" when none
};

TEST_F(NiveauTest, GetGrilleHorsDeLaGrilleParleEtRepondVide) {
  // A box in the first cell of the grid, a trap in the last one.
  const std::unique_ptr<Niveau> niveau = Lire("1 -100 -100 -100 0 0 0\n9 99 99 99 0 0 -1\n");
  // Tries both sides of the limits, -1 and 200 against 0 and 199. With INT_MIN and INT_MAX, a
  // bounds check that first did arithmetic on its arguments could overflow.
  const LectureDeCase lectures[] = {
      {0, 0, 0, CASE_BOITE, ""},
      {199, 199, 199, CASE_PIEGE, ""},
      {100, 100, 100, CASE_VIDE, ""},
      {-1, 5, 5, CASE_VIDE, "invalide grille x:-1 y:5 z:5\n"},
      {200, 0, 0, CASE_VIDE, "invalide grille x:200 y:0 z:0\n"},
      {5, -1, 5, CASE_VIDE, "invalide grille x:5 y:-1 z:5\n"},
      {0, 200, 0, CASE_VIDE, "invalide grille x:0 y:200 z:0\n"},
      {5, 5, -1, CASE_VIDE, "invalide grille x:5 y:5 z:-1\n"},
      {199, 199, 200, CASE_VIDE, "invalide grille x:199 y:199 z:200\n"},
      {INT_MIN, INT_MAX, 0, CASE_VIDE, "invalide grille x:-2147483648 y:2147483647 z:0\n"},
  };
  for (const LectureDeCase& lecture : lectures) {
    // The capture surrounds a single query, so that a message is tied to its own cell and the
    // readings inside the grid are shown to be silent.
    testing::internal::CaptureStdout();
    const int code = niveau->GetGrille(lecture.x, lecture.y, lecture.z);
    const std::string sortie = testing::internal::GetCapturedStdout();
    EXPECT_EQ(code, lecture.code) << lecture.x << " " << lecture.y << " " << lecture.z;
    EXPECT_EQ(sortie, lecture.message);
  }
}

// The probes ask for the same cells every frame: each one is reported the first time only, and again by
// the next level built.
TEST_F(NiveauTest, ChaqueCaseHorsDeLaGrilleSignaleeUneFoisParNiveau) {
  const std::unique_ptr<Niveau> niveau = Lire("1 0 0 0 0 0 0\n");
  testing::internal::CaptureStdout();
  // Nine queries must give three messages. Cells (-1, 5, 5) and (-1, 5, 6) differ in z alone and
  // both get one, so what is remembered is the whole triple.
  for (int passe = 0; passe < 3; ++passe) {
    EXPECT_EQ(niveau->GetGrille(-1, 5, 5), CASE_VIDE);
    EXPECT_EQ(niveau->GetGrille(200, 0, 0), CASE_VIDE);
    EXPECT_EQ(niveau->GetGrille(-1, 5, 6), CASE_VIDE);
  }
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "invalide grille x:-1 y:5 z:5\ninvalide grille x:200 y:0 z:0\ninvalide grille x:-1 y:5 z:6\n");

  // The first level still exists at this point. The message coming back shows that the cells
  // already reported are remembered by each level and not shared between them.
  const std::unique_ptr<Niveau> suivant = Lire("1 0 0 0 0 0 0\n");
  testing::internal::CaptureStdout();
  EXPECT_EQ(suivant->GetGrille(-1, 5, 5), CASE_VIDE);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "invalide grille x:-1 y:5 z:5\n");
}

TEST_F(NiveauTest, GetGrilleNonSigneeSilencieuseEtBornee) {
  const std::unique_ptr<Niveau> niveau = Lire("1 -100 -100 -100 0 0 0\n9 99 99 99 0 0 -1\n");
  testing::internal::CaptureStdout();
  // The u suffix selects the unsigned overload, which prints nothing. 4000000000 does not fit in a
  // 32-bit int, so the limit must be checked before any conversion to signed.
  EXPECT_EQ(niveau->GetGrille(0u, 0u, 0u), CASE_BOITE);
  EXPECT_EQ(niveau->GetGrille(199u, 199u, 199u), CASE_PIEGE);
  EXPECT_EQ(niveau->GetGrille(200u, 0u, 0u), CASE_VIDE);
  EXPECT_EQ(niveau->GetGrille(0u, 0u, 4000000000u), CASE_VIDE);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
}

TEST_F(NiveauTest, SettersEtEntreesAuDelaDesListes) {
  const std::unique_ptr<Niveau> niveau = Lire(EXEMPLE);
  // The setters take world coordinates as they are: no shift by 100, no rounding and no check
  // against the grid, since -2 is accepted.
  niveau->SetPosBallon(1.5f, -2.0f, 3.0f);
  niveau->SetPosCamera(4.0f, 5.0f, 6.5f);
  niveau->SetPesenteur(0.0f, -1.0f, 0.0f);
  AttendreVecteur(niveau->GetposBallon(), 1.5f, -2.0f, 3.0f, "ball start");
  AttendreVecteur(niveau->m_posCamera, 4.0f, 5.0f, 6.5f, "camera");
  AttendreVecteur(niveau->GetPesenteur(), 0.0f, -1.0f, 0.0f, "gravity");
  AttendreVecteur(niveau->GetDirection(), 1, 0, 0, "direction is left alone");
  // MAX_PIEGES serves for traps and tokens alike, as both caps are 10. If the token cap were
  // raised, these indices would no longer lie past its array.
  for (unsigned int i : {MAX_PIEGES, MAX_PIEGES + 1000u}) {
    EXPECT_EQ(niveau->GetPiege(i), nullptr);
    EXPECT_EQ(niveau->GetPesenteurPiege(i), nullptr);
    EXPECT_EQ(niveau->GetJeton(i), nullptr);
    EXPECT_EQ(niveau->GetPesenteurJeton(i), nullptr);
  }
  EXPECT_EQ(niveau->GetCle(MAX_CLES), nullptr);
  EXPECT_EQ(niveau->GetPesenteurCle(MAX_CLES), nullptr);
  EXPECT_EQ(niveau->GetSortie(MAX_SORTIES), nullptr);
  EXPECT_EQ(niveau->GetPesenteurSortie(MAX_SORTIES), nullptr);
}

TEST_F(NiveauTest, LesBoitesPortentLaTextureDuNiveau) {
  {
    // No picture in an empty working directory: untextured boxes.
    DossierCourant ici(m_dossier.Chemin(""));
    // The level file does not exist here either; what counts is that the box picture is looked for
    // relative to the working directory.
    const std::unique_ptr<Niveau> niveau = std::make_unique<Niveau>("niveau.lvl");
    EXPECT_EQ(niveau->m_texture, 0u);
  }
  const std::string niveauAvecImage = m_dossier.Ecrire("avec/niveau.lvl", EXEMPLE);
  std::filesystem::create_directories(m_dossier.Chemin("avec/data/textures/caisse"));
  // PNG data under the .jpg name: the decoder goes by the content.
  ASSERT_TRUE(EcrirePng(m_dossier.Chemin("avec/data/textures/caisse/floor112.jpg"), ImageRayee(8, 8, 255)));
  DossierCourant ici(m_dossier.Chemin("avec"));
  const std::unique_ptr<Niveau> niveau = std::make_unique<Niveau>("niveau.lvl");
  ASSERT_NE(niveau->m_texture, 0u);
  // Loading the same path again must give back the same texture name. This shows which picture the
  // level took, and that the loader reuses a texture already loaded.
  EXPECT_EQ(niveau->m_texture, loadTexture("data/textures/caisse/floor112.jpg", false));
  ASSERT_EQ(niveau->GetNombreBoites(), 2u);
  for (unsigned int i = 0; i < 2; ++i) EXPECT_EQ(niveau->m_boites[i]->m_texture, niveau->m_texture);
}

// ---------------------------------------------------------------------------------------------------
// Drawing: faces touching another box are left out

struct BoiteVisible {
  int x, y, z;  // cell
  // A set of FACE_ bits, one for each face expected to be drawn. A box with no visible face is
  // left out of the list rather than given a 0.
  unsigned char faces;
};

struct CasDessin {
  const char* nom;
  std::string contenu;
  std::vector<BoiteVisible> attendues;  // every box that draws at least one face
};

void PrintTo(const CasDessin& cas, std::ostream* sortie) { *sortie << cas.nom; }

// The six low bits. Removing one hidden face is written SIX_FACES & ~FACE_X_PLUS, which leaves
// five.
const unsigned char SIX_FACES = 0x3F;

// What hides a face is the code of the neighbouring cell, not the list of boxes: keys, traps,
// tokens and exits hide nothing. In the enclosed case the middle box loses its six faces and its
// neighbours one each, which leaves 6 x 5 = 30 faces.
const CasDessin CAS_DESSIN[] = {
    {"BoiteSeule", "1 0 0 0 0 0 0\n", {{100, 100, 100, SIX_FACES}}},
    {"DeuxVoisinesSelonX",
     "1 0 0 0 0 0 0\n1 1 0 0 0 0 0\n",
     {{100, 100, 100, SIX_FACES & ~FACE_X_PLUS}, {101, 100, 100, SIX_FACES & ~FACE_X_MOINS}}},
    {"DeuxVoisinesSelonY",
     "1 0 0 0 0 0 0\n1 0 1 0 0 0 0\n",
     {{100, 100, 100, SIX_FACES & ~FACE_Y_PLUS}, {100, 101, 100, SIX_FACES & ~FACE_Y_MOINS}}},
    {"DeuxVoisinesSelonZ",
     "1 0 0 0 0 0 0\n1 0 0 -1 0 0 0\n",
     {{100, 100, 100, SIX_FACES & ~FACE_Z_MOINS}, {100, 100, 99, SIX_FACES & ~FACE_Z_PLUS}}},
    {"CleAuDessusGardeLaFaceDuHaut", "1 0 0 0 0 0 0\n6 0 1 0 0 -1 0\n", {{100, 100, 100, SIX_FACES}}},
    {"ObjetsAutourNeCachentRien",
     "1 0 0 0 0 0 0\n9 1 0 0 0 0 -1\n7 -1 0 0 0 0 -1\n5 0 0 1 0 0 -1\n",
     {{100, 100, 100, SIX_FACES}}},
    // The first box's cell then holds a key: its neighbour's face toward it is drawn again.
    {"BoiteRecouverteParUneCle",
     "1 0 0 0 0 0 0\n1 1 0 0 0 0 0\n6 0 0 0 0 0 -1\n",
     {{100, 100, 100, SIX_FACES & ~FACE_X_PLUS}, {101, 100, 100, SIX_FACES}}},
    {"BoiteEnfermeeNeDessineRien",
     "1 0 0 0 0 0 0\n1 1 0 0 0 0 0\n1 -1 0 0 0 0 0\n1 0 1 0 0 0 0\n1 0 -1 0 0 0 0\n1 0 0 1 0 0 0\n1 0 0 -1 0 0 0\n",
     {{101, 100, 100, SIX_FACES & ~FACE_X_MOINS},
      {99, 100, 100, SIX_FACES & ~FACE_X_PLUS},
      {100, 101, 100, SIX_FACES & ~FACE_Y_MOINS},
      {100, 99, 100, SIX_FACES & ~FACE_Y_PLUS},
      {100, 100, 101, SIX_FACES & ~FACE_Z_MOINS},
      {100, 100, 99, SIX_FACES & ~FACE_Z_PLUS}}},
    {"CoinsDeLaGrille",
     "1 -100 -100 -100 0 0 0\n1 99 99 99 0 0 0\n",
     {{0, 0, 0, SIX_FACES}, {199, 199, 199, SIX_FACES}}},
    // Past the edge of an axis lies the next row of the grid in memory: it must not count as a neighbour.
    {"BordsEnZSansDebordement",
     "1 -50 -50 -100 0 0 0\n1 -50 -51 99 0 0 0\n",
     {{50, 50, 0, SIX_FACES}, {50, 49, 199, SIX_FACES}}},
    {"BordsEnYSansDebordement",
     "1 -50 99 -50 0 0 0\n1 -49 -100 -50 0 0 0\n",
     {{50, 199, 50, SIX_FACES}, {51, 0, 50, SIX_FACES}}},
};

FacesDessinees Attendues(const std::vector<BoiteVisible>& boites) {
  FacesDessinees faces;
  for (const BoiteVisible& boite : boites) {
    for (unsigned char face : {FACE_Z_MOINS, FACE_Z_PLUS, FACE_Y_PLUS, FACE_X_MOINS, FACE_X_PLUS, FACE_Y_MOINS}) {
      // The value is the share of the face that was drawn: 1.0 for a whole face drawn once. A face
      // drawn twice or in part would give another number.
      if (boite.faces & face) faces[std::make_tuple(boite.x, boite.y, boite.z, face)] = 1.0;
    }
  }
  return faces;
}

// Exactly the expected faces, each drawn once and whole.
void AttendreFaces(const FacesDessinees& dessinees, const FacesDessinees& attendues) {
  // With equal sizes, finding every expected face is enough to prove that no other face was drawn.
  ASSERT_EQ(dessinees.size(), attendues.size());
  for (const auto& face : attendues) {
    const auto trouvee = dessinees.find(face.first);
    ASSERT_NE(trouvee, dessinees.end()) << "face " << int(std::get<3>(face.first)) << " of box "
                                        << std::get<0>(face.first) << " " << std::get<1>(face.first) << " "
                                        << std::get<2>(face.first) << " not drawn";
    // The area is computed from captured coordinates, so a thousandth is allowed for rounding.
    EXPECT_NEAR(trouvee->second, 1.0, 1e-3);
  }
}

class DessinDesBoites : public NiveauTest, public ::testing::WithParamInterface<CasDessin> {};

TEST_P(DessinDesBoites, FacesVisiblesSeulement) {
  const std::unique_ptr<Niveau> niveau = Lire(GetParam().contenu);
  // Drawing a correct level must print nothing, notably not the message about an empty box slot
  // that the test further down provokes.
  testing::internal::CaptureStdout();
  const FacesDessinees dessinees =
      FacesDeBoites(CapturerGL(CadreCube(-2.0, 202.0), [&] { niveau->Affiche(); }).polygones);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
  AttendreFaces(dessinees, Attendues(GetParam().attendues));
}

INSTANTIATE_TEST_SUITE_P(Niveau, DessinDesBoites, ::testing::ValuesIn(CAS_DESSIN),
                         [](const ::testing::TestParamInfo<CasDessin>& info) { return info.param.nom; });

TEST_F(NiveauTest, CaseDeBoiteVideSignaleeEtSautee) {
  const std::unique_ptr<Niveau> niveau = Lire("1 0 0 0 0 0 0\n1 5 0 0 0 0 0\n");
  delete niveau->m_boites[0];
  // The slot must be null after the delete: drawing would otherwise read a freed box, and the
  // level's destructor would free it a second time.
  niveau->m_boites[0] = nullptr;
  testing::internal::CaptureStdout();
  const FacesDessinees dessinees =
      FacesDeBoites(CapturerGL(CadreCube(-2.0, 202.0), [&] { niveau->Affiche(); }).polygones);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "Il y a un soucis pour la boite 0\n");
  // The box in slot 1 is still drawn whole, so an empty slot is skipped without ending the loop.
  AttendreFaces(dessinees, Attendues({{105, 100, 100, SIX_FACES}}));
}

TEST_F(NiveauTest, AfficheDessineVraimentLesBoites) {
  const std::unique_ptr<Niveau> niveau = Lire("1 0 0 0 0 0 0\n");
  // The other drawing tests look at captured polygons; this one reads real pixels. OpenGL applies
  // the transformations to a vertex in the reverse of their order in the code: centre the box on
  // the origin, enlarge it, then move it to the middle of the window.
  Projection2D(LARGEUR_TEST, HAUTEUR_TEST);
  // The box of cell (100, 100, 100) fills the middle of the window, seen along -Z.
  glTranslatef(LARGEUR_TEST / 2.0f, HAUTEUR_TEST / 2.0f, 0.0f);
  // A box one unit wide covers about 40 pixels. Depth is squeezed by a thousand so that the box
  // stays within the projection's near and far limits.
  glScalef(40.0f, 40.0f, 0.001f);
  glTranslatef(-100.0f, -100.0f, -100.0f);
  // With culling on, the face turned towards the viewer must have its vertices in the right order,
  // or the middle of the window would not show it.
  glEnable(GL_CULL_FACE);
  niveau->Affiche();
  EXPECT_EQ(LirePixel(LARGEUR_TEST / 2, HAUTEUR_TEST / 2).r, 255);
  // Pixel (5, 5) lies well outside the 40-pixel square. It must stay black, which shows that the
  // red read in the middle comes from the box and not from the background.
  EXPECT_EQ(LirePixel(5, 5).r, 0);
}

}  // namespace
