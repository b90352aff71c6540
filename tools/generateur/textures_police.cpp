// The game's bitmap font texte/gothic.png: each glyph fitted into the box the game's glyph table gives it.
#include "atelier.h"
#include "glyphes.h"
#include "police.h"
#include "textures.h"

#include <algorithm>
#include <cmath>

namespace {

// Em size and baseline in pixels: capitals about 22 high, descenders end near the box's bottom row,
// accents over lower-case letters start near its top row.
constexpr double EM = 30.0, LIGNE_DE_BASE = 27.0, CONTOUR = 1.2;

// Horizontal scale and pen position that fit a glyph's ink into a box, centred, never wider than the box
// (less a hair of margin), stretched a little when the font draws it narrower than the box.
struct Placement {
  double echelleX, stylo;
};

Placement Ajuster(const Fonte& fonte, int caractere, double xCase, int largeurCase, double echelle) {
  const Encre encre = fonte.Boite(caractere, echelle, echelle);
  const double marge = largeurCase <= 7 ? 0.3 : 0.6;
  const double cible = largeurCase - 2.0 * marge;
  const double naturelle = std::max(1.0, encre.x1 - encre.x0);
  const double facteur = std::min(cible / naturelle, 1.25);
  const double echelleX = echelle * facteur;
  const Encre ajustee = fonte.Boite(caractere, echelleX, echelle);
  return Placement{echelleX, xCase + (largeurCase - (ajustee.x1 - ajustee.x0)) / 2.0 - ajustee.x0};
}

// An accent box holds the mark of `lettreAccentuee` exactly where it sits over `lettre` when that letter
// is fitted into a box of the same width: the game draws the next letter at the accent's own x.
void TracerAccent(const Fonte& fonte, std::vector<double>& couverture, const PlaceGlyphe& c, int lettreAccentuee,
                  int lettre, double echelle) {
  const Placement p = Ajuster(fonte, lettre, c.x, c.largeur, echelle);
  const double ligne = c.y + LIGNE_DE_BASE;
  const double hauteurX = -fonte.Boite('x', echelle, echelle).y0;  // x-height above the baseline
  const int basAccent = static_cast<int>(std::floor(ligne - hauteurX)) - 1;
  fonte.Tracer(couverture, TAILLE_IMAGE_POLICE, lettreAccentuee, p.stylo, ligne, p.echelleX, echelle, c.x,
               c.x + c.largeur, c.y, basAccent);
}

}  // namespace

void GenererPolice(Atelier& atelier) {
  const Fonte fonte(POLICE_TITRES);
  const double echelle = fonte.EchelleEm(EM);
  std::vector<double> couverture(TAILLE_IMAGE_POLICE * TAILLE_IMAGE_POLICE, 0.0);
  for (const PlaceGlyphe& c : PLACES_GLYPHES) {
    if (c.caractere == APOSTROPHE)
      TracerAccent(fonte, couverture, c, 0xE9, 'e', echelle);  // é
    else if (c.caractere == ACCENT_GRAVE)
      TracerAccent(fonte, couverture, c, 0xE8, 'e', echelle);  // è
    else {
      const Placement p = Ajuster(fonte, c.caractere, c.x, c.largeur, echelle);
      fonte.Tracer(couverture, TAILLE_IMAGE_POLICE, c.caractere, p.stylo, c.y + LIGNE_DE_BASE, p.echelleX, echelle, c.x,
                   c.x + c.largeur, c.y, c.y + HAUTEUR_GLYPHE);
    }
  }
  // The outline must stay inside each glyph's box too: ink it box by box.
  Image police(TAILLE_IMAGE_POLICE, TAILLE_IMAGE_POLICE);
  for (const PlaceGlyphe& c : PLACES_GLYPHES) {
    std::vector<double> locale(static_cast<std::size_t>(c.largeur) * HAUTEUR_GLYPHE);
    for (int y = 0; y < HAUTEUR_GLYPHE; ++y)
      for (int x = 0; x < c.largeur; ++x)
        locale[static_cast<std::size_t>(y) * c.largeur + x] =
            couverture[static_cast<std::size_t>(c.y + y) * TAILLE_IMAGE_POLICE + c.x + x];
    police.Poser(EncreBlanche(locale, c.largeur, HAUTEUR_GLYPHE, CONTOUR), c.x, c.y);
  }
  atelier.EcrireImage("data/textures/texte/gothic.png", police);
}
