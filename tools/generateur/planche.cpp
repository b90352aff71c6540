// Review sheet of every picture written, on a checkerboard so transparency shows; not read by the game.
#include "atelier.h"
#include "police.h"
#include "textures.h"

#include <algorithm>
#include <cmath>

namespace {

// Draws a contact sheet from the pictures the atelier holds at the time of the call, so the
// generators whose output should appear have to run first. Each picture is shrunk or enlarged by
// averaging to fit a square cell, laid over a checkerboard, and given its name underneath. The
// grid grows by whole rows, and the finished sheet goes out through the atelier like other
// pictures.
constexpr int COLONNES = 6, CASE = 200, MARGE = 8, LEGENDE = 22;

// Average of the source pixels under one sheet pixel (box filter), which shrinks without aliasing.
Couleur Moyenne(const Image& image, double x0, double y0, double x1, double y1) {
  Couleur somme{0, 0, 0, 0};
  int n = 0;
  // The max with the start plus one keeps at least one source pixel when a picture is enlarged. At
  // factor 2, sheet pixel 2 covers 1.0 to 1.5, which truncates to 1..1 and is widened to pixel 1.
  for (int y = static_cast<int>(y0); y < std::max(static_cast<int>(y0) + 1, static_cast<int>(y1)); ++y)
    for (int x = static_cast<int>(x0); x < std::max(static_cast<int>(x0) + 1, static_cast<int>(x1)); ++x) {
      const Couleur& c = image.Pixel(std::min(x, image.Largeur() - 1), std::min(y, image.Hauteur() - 1));
      // Colours are weighted by alpha, so the hidden colour of transparent pixels does not tint
      // the edges.
      somme.r += c.r * c.a;
      somme.g += c.g * c.a;
      somme.b += c.b * c.a;
      somme.a += c.a;
      ++n;
    }
  // One opaque white pixel and one transparent pixel give white at alpha 0.5. When all are
  // transparent, the zero sum is returned and no division takes place.
  if (somme.a > 0.0) somme = Couleur{somme.r / somme.a, somme.g / somme.a, somme.b / somme.a, somme.a / n};
  return somme;
}

Image Vignette(const Image& source) {
  const int cote = CASE - 2 * MARGE;
  // The smaller ratio keeps the proportions: 256 x 128 in a side of 184 gives 0.71875, hence 184 x
  // 92.
  const double facteur = std::min(double(cote) / source.Largeur(), double(cote) / source.Hauteur());
  const int l = std::max(1, static_cast<int>(source.Largeur() * facteur));
  const int h = std::max(1, static_cast<int>(source.Hauteur() * facteur));
  Image vignette(l, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < l; ++x)
      vignette.Pixel(x, y) = Moyenne(source, x / facteur, y / facteur, (x + 1) / facteur, (y + 1) / facteur);
  return vignette;
}

void Legende(Image& planche, const Fonte& fonte, const std::string& texte, int x, int y) {
  const double echelle = fonte.EchelleEm(14.0);
  std::vector<double> couverture(static_cast<std::size_t>(CASE) * LEGENDE, 0.0);
  double stylo = 4.0;
  for (char c : texte) {
    // Each byte is taken as one code point, so names should stay in ASCII. Ink past the cell's
    // width is clipped, not wrapped.
    fonte.Tracer(couverture, CASE, static_cast<unsigned char>(c), stylo, 16.0, echelle, echelle, 0, CASE, 0, LEGENDE);
    stylo += fonte.Avance(static_cast<unsigned char>(c), echelle);
  }
  Image texteImage(CASE, LEGENDE);
  for (int j = 0; j < LEGENDE; ++j)
    for (int i = 0; i < CASE; ++i)
      texteImage.Pixel(i, j) = Couleur{0.1, 0.1, 0.15, couverture[static_cast<std::size_t>(j) * CASE + i]};
  planche.Poser(texteImage, x, y);
}

}  // namespace

void GenererPlanche(Atelier& atelier) {
  const auto& vignettes = atelier.Vignettes();
  // Rounds up, so 13 pictures take (13 + 5) / 6 = 3 rows.
  const int lignes = (static_cast<int>(vignettes.size()) + COLONNES - 1) / COLONNES;
  Image planche(COLONNES * CASE, lignes * (CASE + LEGENDE), Couleur{0.93, 0.93, 0.93, 1});
  const Fonte fonte(POLICE_CHIFFRES);
  for (std::size_t i = 0; i < vignettes.size(); ++i) {
    const int x0 = static_cast<int>(i % COLONNES) * CASE, y0 = static_cast<int>(i / COLONNES) * (CASE + LEGENDE);
    const Image vignette = Vignette(vignettes[i].image);
    const int vx = x0 + (CASE - vignette.Largeur()) / 2, vy = y0 + (CASE - vignette.Hauteur()) / 2;
    Image damier(vignette.Largeur(), vignette.Hauteur());
    damier.Peindre([](double x, double y) {
      const bool clair = (static_cast<int>(x) / 8 + static_cast<int>(y) / 8) % 2 == 0;
      return clair ? Couleur{0.75, 0.75, 0.78, 1} : Couleur{0.45, 0.45, 0.50, 1};
    });
    // The checkerboard has to go down before the picture, which would otherwise be hidden.
    planche.Poser(damier, vx, vy);
    planche.Poser(vignette, vx, vy);
    Legende(planche, fonte, vignettes[i].nom, x0, y0 + CASE);
  }
  atelier.EcrireImage("tools/generateur/planche.png", planche);
}
