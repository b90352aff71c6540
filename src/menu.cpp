// The in-game menu's entries, their fixed links, page switching and drawing.
#include "menu.h"

#include "entetes_gl.h"

#include <iterator>

#include "overlay.h"
#include "texte.h"

namespace {

const int ALPHA_SELECTIONNE = 255;
const int ALPHA_NON_SELECTIONNE = 96;

// Entries of each page from top to bottom; the first is written on line PREMIERE_LIGNE.
const unsigned short ITEMS_PRINCIPAL[] = {ID_JOUER, ID_OPTIONS, ID_CHARGER, ID_SAUVEGARDER, ID_QUITTER};
const unsigned short ITEMS_OPTIONS[] = {ID_RETOUR};

struct Page {
  const unsigned short* items;
  int nombre;
};

// The entries of a page; none for a page number the menu does not have.
Page ItemsDeLaPage(unsigned short page) {
  if (page == MENU_PRINCIPAL) return {ITEMS_PRINCIPAL, static_cast<int>(std::size(ITEMS_PRINCIPAL))};
  if (page == MENU_OPTIONS) return {ITEMS_OPTIONS, static_cast<int>(std::size(ITEMS_OPTIONS))};
  return {nullptr, 0};
}
const int PREMIERE_LIGNE = 2;
const float ECHELLE_TEXTE = 1.2f;

// The panel leaves a margin of 50 overlay units on every side; its alpha is 100 of 255.
const float MARGE_PANNEAU = 50.0f;
const GLubyte ALPHA_PANNEAU = 100;

void DessinerPanneau() {
  // Untextured, so that whatever texture was bound before does not show through the panel.
  glDisable(GL_TEXTURE_2D);
  glColor4ub(0, 0, 0, ALPHA_PANNEAU);
  glBegin(GL_QUADS);
  glVertex2f(MARGE_PANNEAU, MARGE_PANNEAU);
  glVertex2f(LARGEUR_OVERLAY - MARGE_PANNEAU, MARGE_PANNEAU);
  glVertex2f(LARGEUR_OVERLAY - MARGE_PANNEAU, HAUTEUR_OVERLAY - MARGE_PANNEAU);
  glVertex2f(MARGE_PANNEAU, HAUTEUR_OVERLAY - MARGE_PANNEAU);
  glEnd();
  glEnable(GL_TEXTURE_2D);
}

}  // namespace

MenuItem::MenuItem(unsigned short id, const std::string& libelle, unsigned short precedent, unsigned short suivant)
    : m_id(id), m_precedent(precedent), m_suivant(suivant), m_libelle(libelle), m_selectionne(false) {}

void MenuItem::SetSelected(bool selectionne) { m_selectionne = selectionne; }

int MenuItem::Selected() const { return m_selectionne ? ALPHA_SELECTIONNE : ALPHA_NON_SELECTIONNE; }

unsigned short MenuItem::GetNext() const { return m_suivant; }

unsigned short MenuItem::GetPrev() const { return m_precedent; }

std::string MenuItem::GetString() const { return m_libelle; }

Menu::Menu(Texte* texte)
    : m_visible(false), m_selection(ID_JOUER), m_texte(texte), m_items(), m_menuCourant(MENU_PRINCIPAL) {
  // The main page wraps round: Jouer, Options, Charger, Sauvegarder, Quitter; Retour links to itself.
  m_items[ID_JOUER] = new MenuItem(ID_JOUER, "Jouer", ID_QUITTER, ID_OPTIONS);
  m_items[ID_OPTIONS] = new MenuItem(ID_OPTIONS, "Options", ID_JOUER, ID_CHARGER);
  m_items[ID_CHARGER] = new MenuItem(ID_CHARGER, "Charger", ID_OPTIONS, ID_SAUVEGARDER);
  m_items[ID_SAUVEGARDER] = new MenuItem(ID_SAUVEGARDER, "Sauvegarder", ID_CHARGER, ID_QUITTER);
  m_items[ID_QUITTER] = new MenuItem(ID_QUITTER, "Quitter", ID_SAUVEGARDER, ID_JOUER);
  m_items[ID_RETOUR] = new MenuItem(ID_RETOUR, "Retour", ID_RETOUR, ID_RETOUR);
  m_items[ID_JOUER]->SetSelected(true);
}

Menu::~Menu() {
  for (MenuItem*& item : m_items) {
    delete item;
    item = nullptr;
  }
}

void Menu::Affiche() const {
  DebutOverlay();
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glEnable(GL_BLEND);
  DessinerPanneau();
  AfficheMenu(m_menuCourant);
  FinOverlay();
  glColor4ub(255, 255, 255, 255);
}

void Menu::AfficheMenu(unsigned short page) const {
  if (m_texte == nullptr) return;
  const Page entrees = ItemsDeLaPage(page);
  for (int rang = 0; rang < entrees.nombre; ++rang) {
    const MenuItem* item = m_items[entrees.items[rang]];
    m_texte->Ecrire(item->GetString(), true, PREMIERE_LIGNE + rang, ECHELLE_TEXTE, item->Selected());
  }
}

void Menu::Selectionner(unsigned short id) {
  m_items[m_selection]->SetSelected(false);
  m_items[id]->SetSelected(true);
  m_selection = id;
}

void Menu::NextItem() { Selectionner(m_items[m_selection]->GetNext()); }

void Menu::PrevItem() { Selectionner(m_items[m_selection]->GetPrev()); }

void Menu::ChangeMenu(unsigned short page) {
  m_menuCourant = page;
  if (page == MENU_PRINCIPAL) {
    Selectionner(ID_JOUER);
  } else if (page == MENU_OPTIONS) {
    Selectionner(ID_RETOUR);
  } else {
    m_items[m_selection]->SetSelected(false);
  }
}
