// The in-game menu: a translucent panel with a list of entries on two pages, moved with up and down.
#ifndef VIRELUNE_MENU_H
#define VIRELUNE_MENU_H

#include <cstdint>
#include <string>

class Texte;

// Page numbers.
const unsigned short MENU_PRINCIPAL = 0;
const unsigned short MENU_OPTIONS = 1;

// Entry ids, as the engine acts on them; an entry's id is its index in the menu's table.
const unsigned short ID_JOUER = 0;
const unsigned short ID_OPTIONS = 1;
const unsigned short ID_QUITTER = 2;
const unsigned short ID_RETOUR = 3;
const unsigned short ID_CHARGER = 4;
const unsigned short ID_SAUVEGARDER = 5;
// Number of entries over both pages.
const int NOMBRE_ITEMS_MENU = 6;

// One entry; knows the entries above and below it so that moving follows fixed links.
class MenuItem {
 public:
  MenuItem(unsigned short id, const std::string& libelle, unsigned short precedent, unsigned short suivant);

  void SetSelected(bool selectionne);
  // Opacity to write the entry with: 255 when selected, 96 otherwise.
  int Selected() const;
  // Id of the entry below.
  unsigned short GetNext() const;
  // Id of the entry above.
  unsigned short GetPrev() const;
  std::string GetString() const;

  std::uint16_t m_id;
  std::uint16_t m_precedent;  // id of the entry above
  std::uint16_t m_suivant;    // id of the entry below
  std::string m_libelle;
  bool m_selectionne;
};

// The engine shows and hides it through m_visible and acts itself on m_selection.
class Menu {
 public:
  // texte: the engine's writer, borrowed for as long as the menu lives.
  explicit Menu(Texte* texte);
  virtual ~Menu();
  Menu(const Menu&) = delete;
  Menu& operator=(const Menu&) = delete;

  // Draws the panel and the current page over the picture, restoring the matrices afterwards.
  void Affiche() const;
  // Writes the entries of page (MENU_PRINCIPAL or MENU_OPTIONS; any other page writes nothing).
  void AfficheMenu(unsigned short page) const;
  void NextItem();
  void PrevItem();
  // Shows page and selects its first entry; any other page leaves nothing selected.
  void ChangeMenu(unsigned short page);

  bool m_visible;
  std::uint16_t m_selection;             // id of the selected entry
  Texte* m_texte;                        // not owned
  MenuItem* m_items[NOMBRE_ITEMS_MENU];  // owned, indexed by id
  std::uint16_t m_menuCourant;           // MENU_PRINCIPAL or MENU_OPTIONS

 private:
  void Selectionner(unsigned short id);
};

#endif
