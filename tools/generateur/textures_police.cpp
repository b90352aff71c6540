// The game's bitmap font texte/gothic.png: each glyph fitted into the box the game's glyph table gives it.
#include "atelier.h"
#include "police.h"
#include "textures.h"

#include <algorithm>
#include <cmath>

namespace {

struct CaseGlyphe {
  char caractere;
  int x, y, largeur;
};

// The game's glyph table: x, top row y (from the picture's top) and width; every box is 35 high.
constexpr int HAUTEUR_CASE = 35;
const CaseGlyphe CASES[] = {
    {'A', 0, 0, 26},     {'B', 28, 0, 17},    {'C', 47, 0, 26},     {'D', 76, 0, 21},    {'E', 101, 0, 14},
    {'F', 119, 0, 13},   {'G', 134, 0, 28},   {'H', 165, 0, 19},    {'I', 189, 0, 5},    {'J', 197, 0, 14},
    {'K', 216, 0, 19},   {'L', 238, 0, 13},   {'M', 2, 45, 27},     {'N', 34, 45, 21},   {'O', 58, 45, 27},
    {'P', 89, 45, 17},   {'Q', 107, 45, 28},  {'R', 138, 45, 18},   {'S', 157, 45, 17},  {'T', 175, 45, 14},
    {'U', 189, 45, 20},  {'V', 212, 45, 23},  {'W', 0, 90, 31},     {'X', 31, 90, 24},   {'Y', 56, 90, 20},
    {'Z', 77, 90, 17},   {'a', 95, 90, 22},   {'b', 119, 90, 21},   {'c', 141, 90, 20},  {'d', 164, 90, 21},
    {'e', 187, 90, 21},  {'f', 208, 90, 10},  {'g', 219, 90, 22},   {'h', 2, 135, 17},   {'i', 22, 135, 6},
    {'j', 30, 135, 7},   {'k', 40, 135, 17},  {'l', 61, 135, 5},    {'m', 69, 135, 30},  {'n', 102, 135, 18},
    {'o', 122, 135, 21}, {'p', 146, 135, 20}, {'q', 168, 135, 20},  {'r', 192, 135, 9},  {'s', 202, 135, 14},
    {'t', 217, 135, 10}, {'u', 229, 135, 18}, {'v', 0, 180, 19},    {'w', 20, 180, 27},  {'x', 47, 180, 20},
    {'y', 67, 180, 20},  {'z', 88, 180, 15},  {'\'', 104, 180, 21}, {'`', 127, 180, 21}, {'?', 150, 180, 16},
    {'!', 167, 180, 5},
};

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
void TracerAccent(const Fonte& fonte, std::vector<double>& couverture, const CaseGlyphe& c, int lettreAccentuee,
                  int lettre, double echelle) {
  const Placement p = Ajuster(fonte, lettre, c.x, c.largeur, echelle);
  const double ligne = c.y + LIGNE_DE_BASE;
  const double hauteurX = -fonte.Boite('x', echelle, echelle).y0;  // x-height above the baseline
  const int basAccent = static_cast<int>(std::floor(ligne - hauteurX)) - 1;
  fonte.Tracer(couverture, 256, lettreAccentuee, p.stylo, ligne, p.echelleX, echelle, c.x, c.x + c.largeur, c.y,
               basAccent);
}

}  // namespace

void GenererPolice(Atelier& atelier) {
  const Fonte fonte(POLICE_TITRES);
  const double echelle = fonte.EchelleEm(EM);
  std::vector<double> couverture(256 * 256, 0.0);
  for (const CaseGlyphe& c : CASES) {
    if (c.caractere == '\'')
      TracerAccent(fonte, couverture, c, 0xE9, 'e', echelle);  // é
    else if (c.caractere == '`')
      TracerAccent(fonte, couverture, c, 0xE8, 'e', echelle);  // è
    else {
      const Placement p = Ajuster(fonte, c.caractere, c.x, c.largeur, echelle);
      fonte.Tracer(couverture, 256, c.caractere, p.stylo, c.y + LIGNE_DE_BASE, p.echelleX, echelle, c.x,
                   c.x + c.largeur, c.y, c.y + HAUTEUR_CASE);
    }
  }
  // The outline must stay inside each glyph's box too: ink it box by box.
  Image police(256, 256);
  for (const CaseGlyphe& c : CASES) {
    std::vector<double> locale(static_cast<std::size_t>(c.largeur) * HAUTEUR_CASE);
    for (int y = 0; y < HAUTEUR_CASE; ++y)
      for (int x = 0; x < c.largeur; ++x)
        locale[static_cast<std::size_t>(y) * c.largeur + x] =
            couverture[static_cast<std::size_t>(c.y + y) * 256 + c.x + x];
    police.Poser(EncreBlanche(locale, c.largeur, HAUTEUR_CASE, CONTOUR), c.x, c.y);
  }
  atelier.EcrireImage("data/textures/texte/gothic.png", police);
}
