// The in-game menu: entries and their links, selection moves across both pages, drawing of the panel.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "capture_overlay.h"
#include "contexte_gl.h"
#include "entetes_gl.h"
#include "images_test.h"
#include "menu.h"
#include "sdlglutils.h"
#include "texte.h"

namespace {

// Checks a menu whose entries are linked to each other by id, both through its fields and through
// the quads it draws. Tables hold the expected results: PARCOURS drives NextItem, PrevItem and
// ChangeMenu, and LIGNES_PRINCIPALES drives the drawing cases. The selection is held twice, as
// m_selection in the menu and as m_selectionne in the entries, so Selectionnes gathers the second
// form for comparison with the first. Drawing tests capture the quads issued by Affiche, or read
// pixels back where blending with the background matters.
TEST(MenuItemTest, GardeSonTexteEtSesVoisins) {
  MenuItem item(4, "Charger", 1, 5);
  EXPECT_EQ(item.m_id, 4);
  EXPECT_EQ(item.GetString(), "Charger");
  EXPECT_EQ(item.GetPrev(), 1);
  EXPECT_EQ(item.GetNext(), 5);
  EXPECT_FALSE(item.m_selectionne);
  EXPECT_EQ(item.Selected(), 96);
  item.SetSelected(true);
  EXPECT_EQ(item.Selected(), 255);
  item.SetSelected(false);
  EXPECT_EQ(item.Selected(), 96);
}

class MenuTest : public ContexteGL {
 protected:
  // Ids of the selected entries, in id order.
  static std::vector<int> Selectionnes(const Menu& menu) {
    std::vector<int> ids;
    for (const MenuItem* item : menu.m_items) {
      if (item->m_selectionne) ids.push_back(item->m_id);
    }
    return ids;
  }
  DossierDeJeu m_jeu;
  // Each Menu built on this writer keeps its address, so it must outlive the menus; as a fixture
  // member it does, since they are local to the test bodies.
  Texte m_texte;
};

struct Entree {
  unsigned short id;
  const char* libelle;
  unsigned short precedent;
  unsigned short suivant;
};

// Next links form one ring of five, Jouer, Options, Charger, Sauvegarder, Quitter and back to
// Jouer, and previous links run it backwards. Retour points to itself both ways, so moves on its
// page stay put.
const Entree ENTREES[] = {
    {ID_JOUER, "Jouer", ID_QUITTER, ID_OPTIONS},         {ID_OPTIONS, "Options", ID_JOUER, ID_CHARGER},
    {ID_QUITTER, "Quitter", ID_SAUVEGARDER, ID_JOUER},   {ID_RETOUR, "Retour", ID_RETOUR, ID_RETOUR},
    {ID_CHARGER, "Charger", ID_OPTIONS, ID_SAUVEGARDER}, {ID_SAUVEGARDER, "Sauvegarder", ID_CHARGER, ID_QUITTER},
};

TEST_F(MenuTest, ConstructionDesDeuxPages) {
  const Menu menu(&m_texte);
  EXPECT_FALSE(menu.m_visible);
  EXPECT_EQ(menu.m_selection, ID_JOUER);
  EXPECT_EQ(menu.m_menuCourant, MENU_PRINCIPAL);
  EXPECT_EQ(menu.m_texte, &m_texte);
  for (const Entree& attendue : ENTREES) {
    const MenuItem* item = menu.m_items[attendue.id];
    // Stops the test before the null pointer would be dereferenced below.
    ASSERT_NE(item, nullptr) << attendue.id;
    EXPECT_EQ(item->m_id, attendue.id);
    EXPECT_EQ(item->GetString(), attendue.libelle);
    EXPECT_EQ(item->GetPrev(), attendue.precedent) << attendue.libelle;
    EXPECT_EQ(item->GetNext(), attendue.suivant) << attendue.libelle;
  }
  EXPECT_EQ(Selectionnes(menu), std::vector<int>{0});
  EXPECT_EQ(menu.m_items[0]->Selected(), 255);
  for (int id : {1, 2, 4, 5}) EXPECT_EQ(menu.m_items[id]->Selected(), 96) << id;
  EXPECT_EQ(MENU_PRINCIPAL, 0);
  EXPECT_EQ(MENU_OPTIONS, 1);
}

// A sequence of moves: N NextItem, P PrevItem, 0 and 1 ChangeMenu to that page.
struct Parcours {
  const char* coups;
  unsigned short selection;
  unsigned short page;
};

// ChangeMenu puts the selection on the first entry of the page instead of restoring an earlier
// one: "NNNN1P0" leaves from Quitter and comes back on Jouer. In "1NN0PP" the two N stay on
// Retour, 0 selects Jouer, then P gives Quitter and P again Sauvegarder.
const Parcours PARCOURS[] = {
    {"", ID_JOUER, MENU_PRINCIPAL},
    {"N", ID_OPTIONS, MENU_PRINCIPAL},
    {"NN", ID_CHARGER, MENU_PRINCIPAL},
    {"NNN", ID_SAUVEGARDER, MENU_PRINCIPAL},
    {"NNNN", ID_QUITTER, MENU_PRINCIPAL},
    {"NNNNN", ID_JOUER, MENU_PRINCIPAL},
    {"P", ID_QUITTER, MENU_PRINCIPAL},
    {"PP", ID_SAUVEGARDER, MENU_PRINCIPAL},
    {"PPPPP", ID_JOUER, MENU_PRINCIPAL},
    {"NP", ID_JOUER, MENU_PRINCIPAL},
    {"NNN1", ID_RETOUR, MENU_OPTIONS},
    {"NNN1N", ID_RETOUR, MENU_OPTIONS},
    {"NNN1P", ID_RETOUR, MENU_OPTIONS},
    {"NNN1NNPP0", ID_JOUER, MENU_PRINCIPAL},
    {"NNNN1P0", ID_JOUER, MENU_PRINCIPAL},
    {"10N", ID_OPTIONS, MENU_PRINCIPAL},
    {"0", ID_JOUER, MENU_PRINCIPAL},
    {"11", ID_RETOUR, MENU_OPTIONS},
    {"1NN0PP", ID_SAUVEGARDER, MENU_PRINCIPAL},
};

// GoogleTest finds this overload by argument-dependent lookup, so it must stay in the namespace of
// Parcours. Without it, a case would be printed as the raw bytes of the struct.
void PrintTo(const Parcours& cas, std::ostream* os) { *os << '"' << cas.coups << '"'; }

class ParcoursMenu : public MenuTest, public ::testing::WithParamInterface<Parcours> {};

TEST_P(ParcoursMenu, UneSeuleEntreeSelectionnee) {
  const Parcours& cas = GetParam();
  Menu menu(&m_texte);
  for (const char* coup = cas.coups; *coup != '\0'; ++coup) {
    switch (*coup) {
      case 'N': menu.NextItem(); break;
      case 'P': menu.PrevItem(); break;
      default: menu.ChangeMenu(static_cast<unsigned short>(*coup - '0')); break;
    }
    // Checked after every move and not just at the end, so an entry left highlighted by one move
    // can't be hidden by a later one. The message gives the move that broke the rule.
    ASSERT_EQ(Selectionnes(menu), std::vector<int>{menu.m_selection}) << "after " << *coup;
  }
  EXPECT_EQ(menu.m_selection, cas.selection) << cas.coups;
  EXPECT_EQ(menu.m_menuCourant, cas.page) << cas.coups;
}

INSTANTIATE_TEST_SUITE_P(Cas, ParcoursMenu, ::testing::ValuesIn(PARCOURS));

TEST_F(MenuTest, UnePageInconnueNeSelectionneRien) {
  Menu menu(&m_texte);
  menu.NextItem();
  menu.ChangeMenu(7);
  EXPECT_EQ(menu.m_menuCourant, 7);
  // The unknown page number is stored as given and m_selection keeps its old id, yet no entry
  // stays highlighted. The rule of exactly one selected entry therefore holds for the two known
  // pages only.
  EXPECT_EQ(menu.m_selection, ID_OPTIONS);
  EXPECT_TRUE(Selectionnes(menu).empty());
  // Only the panel is drawn.
  EXPECT_EQ(QuadsDe(CapturerGL(CadreOverlay(), [&] { menu.Affiche(); })).size(), 1u);
}

// The main page's entries from the top: line top in the overlay (lines 2 to 6 at scale 1.2) and glyphs.
struct Ligne {
  const char* libelle;
  float haut;
  size_t glyphes;
};

// Line tops go down by 48 units: rank 4 is at 374 - 4 x 48 = 182. The tops must match the drawn
// ones, because they are what tells the lines apart among the captured quads.
const Ligne LIGNES_PRINCIPALES[] = {
    {"Jouer", 374.0f, 5},        {"Options", 326.0f, 7}, {"Charger", 278.0f, 7},
    {"Sauvegarder", 230.0f, 11}, {"Quitter", 182.0f, 7},
};

// Moving down k times selects the k-th line of the main page: drawn opaque, the others at 96.
class DessinMenu : public MenuTest, public ::testing::WithParamInterface<int> {};

TEST_P(DessinMenu, LEntreeSelectionneeEstOpaque) {
  const int choisie = GetParam();
  Menu menu(&m_texte);
  for (int k = 0; k < choisie; ++k) menu.NextItem();
  const std::vector<QuadCapture> quads = QuadsDe(CapturerGL(CadreOverlay(), [&] { menu.Affiche(); }));
  size_t glyphes = 0;
  for (int rang = 0; rang < 5; ++rang) {
    const Ligne& ligne = LIGNES_PRINCIPALES[rang];
    const std::vector<QuadCapture> lettres = QuadsDeHaut(quads, ligne.haut);
    ASSERT_EQ(lettres.size(), ligne.glyphes) << ligne.libelle;
    for (const QuadCapture& lettre : lettres) {
      EXPECT_NEAR(lettre.Alpha(), (rang == choisie ? 255 : 96) / 255.0f, 1e-3) << ligne.libelle;
    }
    glyphes += lettres.size();
  }
  // The five lines hold 5 + 7 + 7 + 11 + 7 = 37 glyphs, so 38 quads in total. An entry of the
  // other page drawn by mistake would raise the count even if its top matched none of the lines.
  EXPECT_EQ(quads.size(), glyphes + 1);  // and the panel
}

INSTANTIATE_TEST_SUITE_P(Cas, DessinMenu, ::testing::Values(0, 1, 2, 3, 4));

TEST_F(MenuTest, LePanneauLaisseUneMargeDeCinquante) {
  Menu menu(&m_texte);
  const std::vector<QuadCapture> quads = QuadsDe(CapturerGL(CadreOverlay(), [&] { menu.Affiche(); }));
  ASSERT_FALSE(quads.empty());
  // The panel has to be the first quad issued, so that the text is blended over it and not
  // darkened under it.
  const QuadCapture& panneau = quads.front();
  EXPECT_NEAR(panneau.gauche, 50.0f, 1e-3);
  EXPECT_NEAR(panneau.droite, 590.0f, 1e-3);
  EXPECT_NEAR(panneau.bas, 50.0f, 1e-3);
  EXPECT_NEAR(panneau.haut, 430.0f, 1e-3);
  EXPECT_NEAR(panneau.Alpha(), 100.0f / 255.0f, 1e-3);
  EXPECT_EQ(panneau.sommets.front().couleur[0], 0.0f);
  // Centred on x = 320, the word is 2 x (320 - 268.4) = 103.2 wide, which is 86 at scale 1.
  EXPECT_NEAR(quads[1].gauche, 268.4f, 1e-3);  // "Jouer", centred
}

TEST_F(MenuTest, LaPageOptionsNeMontreQueRetour) {
  Menu menu(&m_texte);
  menu.ChangeMenu(MENU_OPTIONS);
  const std::vector<QuadCapture> quads = QuadsDe(CapturerGL(CadreOverlay(), [&] { menu.Affiche(); }));
  const std::vector<QuadCapture> lettres = QuadsDeHaut(quads, 374.0f);
  ASSERT_EQ(lettres.size(), 6u);
  EXPECT_EQ(quads.size(), 7u);
  // "Retour" measures 1.2 x 100 = 120, so it starts at 260.
  EXPECT_NEAR(lettres.front().gauche, 260.0f, 1e-3);
  for (const QuadCapture& lettre : lettres) EXPECT_NEAR(lettre.Alpha(), 1.0f, 1e-3);
}

TEST_F(MenuTest, SansEcrivainSeulLePanneau) {
  // A null writer is accepted: the panel is still drawn and the text is skipped.
  const Menu menu(nullptr);
  EXPECT_EQ(QuadsDe(CapturerGL(CadreOverlay(), [&] { menu.Affiche(); })).size(), 1u);
}

// Over a white frame the panel reads 255 x (1 - 100/255) = 155, even with a transparent texture
// left bound by what was drawn before. Window pixel (x, y) is overlay (5x + 2.5, 3.75y + 1.9).
TEST_F(MenuTest, PanneauTranslucideNonTexture) {
  m_jeu.Image("transparente.png", ImageUnie(4, 4, 255, 255, 255, 0));
  const GLuint transparente = loadTexture("transparente.png", true);
  ASSERT_NE(transparente, 0u);
  glEnable(GL_TEXTURE_2D);
  glBindTexture(GL_TEXTURE_2D, transparente);
  // Sets the current texture coordinate too, so a panel drawn with texturing on would sample this
  // texture, take its zero alpha and leave the frame white.
  glTexCoord2f(0.5f, 0.5f);
  glClearColor(1.0f, 1.0f, 1.0f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT);
  const Menu menu(&m_texte);
  menu.Affiche();
  // These points lie inside the panel but away from the text: pixel (115, 110) is overlay (577.5,
  // 414.4), above the first line. The next group lies in the margin: (120, 110) is at x = 602.5,
  // past the right edge at 590.
  for (const auto& [x, y] : {std::pair{12, 15}, std::pair{115, 110}, std::pair{20, 100}}) {
    const Pixel dedans = LirePixel(x, y);
    EXPECT_NEAR(dedans.r, 155, 2) << x << "," << y;
    EXPECT_NEAR(dedans.g, 155, 2) << x << "," << y;
    EXPECT_NEAR(dedans.b, 155, 2) << x << "," << y;
  }
  for (const auto& [x, y] : {std::pair{5, 5}, std::pair{120, 110}, std::pair{60, 120}}) {
    EXPECT_EQ(LirePixel(x, y).r, 255) << x << "," << y;
  }
  // Affiche must give texturing back as it found it, or whatever is drawn next would lose its
  // textures.
  EXPECT_TRUE(glIsEnabled(GL_TEXTURE_2D));
}

}  // namespace
