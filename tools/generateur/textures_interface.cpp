// Head-up display pictures: the key icons, the time bar and the digit strip.
#include "atelier.h"
#include "formes.h"
#include "police.h"
#include "textures.h"

#include <algorithm>
#include <cmath>

namespace {

// Icons are 64 x 128 pixels (drawn 32 x 64 units): an upright key, bow on top, bit at the bottom right.
constexpr int LARGEUR_ICONE = 64, HAUTEUR_ICONE = 128;

double DistanceCle(Point2 p) {
  const Point2 centreAnneau{32, 30};
  const double anneau = std::max(DistanceCercle(p, centreAnneau, 21), -DistanceCercle(p, centreAnneau, 10));
  const double tige = DistanceRectangle(p, Point2{32, 82}, 5, 34);
  const double dent1 = DistanceRectangle(p, Point2{43, 100}, 8, 4);
  const double dent2 = DistanceRectangle(p, Point2{41, 112}, 6, 4);
  return std::min(std::min(anneau, tige), std::min(dent1, dent2));
}

Couleur CleDoree(double x, double y) {
  const double d = DistanceCle(Point2{x, y});
  // Gold shaded by depth into the shape (a bevel) and lit from the top left, with a dark brown rim.
  const double bombe = Limiter(-d / 5.0);
  const double lumiere = Limiter(0.55 + 0.45 * bombe - 0.0025 * (x + y));
  Couleur c = Melanger(Couleur{0.60, 0.38, 0.04}, Couleur{1.0, 0.88, 0.35}, lumiere);
  c = Melanger(Couleur{0.30, 0.16, 0.02}, c, Transition(-0.5, -2.5, d));
  c.a = Couverture(d);
  return c;
}

Couleur CleAbsente(double x, double y) {
  const double d = DistanceCle(Point2{x, y});
  const double contour = Couverture(std::fabs(d + 2.0) - 2.0);
  const double fond = 0.35 * Couverture(d);
  const Couleur gris = Melanger(Couleur{0.45, 0.45, 0.48}, Couleur{0.85, 0.85, 0.88}, contour);
  return Couleur{gris.r, gris.g, gris.b, std::max(contour, fond)};
}

// Green on the left through yellow to red on the right: the right end is what remains as time runs out.
Couleur Barre(double x, double y, double largeur, double hauteur) {
  const double u = x / largeur, v = y / hauteur;
  const Couleur vert{0.15, 0.80, 0.20}, jaune{1.0, 0.85, 0.10}, rouge{0.90, 0.10, 0.08};
  Couleur c =
      u < 0.5 ? Melanger(vert, jaune, Transition(0.0, 0.5, u)) : Melanger(jaune, rouge, Transition(0.5, 1.0, u));
  // A glossy upper band and darker lower edge, so the bar reads as a tube.
  c = Melanger(c, Couleur{1, 1, 1}, 0.45 * Transition(0.45, 0.1, v));
  c = Eclaircir(c, 1.0 - 0.35 * Transition(0.6, 1.0, v));
  if (v < 0.07 || v > 0.93) c = Eclaircir(c, 0.35);
  return c;
}

// Digits 0 to 9 side by side, each in a cell of exactly one tenth of the width.
void GenererChiffres(Atelier& atelier) {
  constexpr int CELLULE = 44, HAUTEUR = 64;
  const Fonte fonte(POLICE_CHIFFRES);
  const double echelle = fonte.EchelleEm(70.0);
  std::vector<double> couverture(static_cast<std::size_t>(CELLULE) * 10 * HAUTEUR, 0.0);
  for (int chiffre = 0; chiffre < 10; ++chiffre) {
    const int c = '0' + chiffre, x0 = chiffre * CELLULE;
    const Encre e = fonte.Boite(c, echelle, echelle);
    const double echelleX = echelle * std::min(1.0, (CELLULE - 8.0) / (e.x1 - e.x0));
    const Encre f = fonte.Boite(c, echelleX, echelle);
    const double stylo = x0 + (CELLULE - (f.x1 - f.x0)) / 2.0 - f.x0;
    const double ligne = (HAUTEUR - (f.y1 - f.y0)) / 2.0 - f.y0;
    fonte.Tracer(couverture, CELLULE * 10, c, stylo, ligne, echelleX, echelle, x0, x0 + CELLULE, 0, HAUTEUR);
  }
  atelier.EcrireImage("data/textures/texte/chiffres.png", EncreBlanche(couverture, CELLULE * 10, HAUTEUR, 2.5));
}

}  // namespace

void GenererInterface(Atelier& atelier) {
  Image cle(LARGEUR_ICONE, HAUTEUR_ICONE);
  cle.Peindre(CleDoree, 3);
  atelier.EcrireImage("data/textures/hud/cle.png", cle);

  Image absente(LARGEUR_ICONE, HAUTEUR_ICONE);
  absente.Peindre(CleAbsente, 3);
  atelier.EcrireImage("data/textures/hud/cle_out.png", absente);

  Image barre(256, 32);
  barre.Peindre([](double x, double y) { return Barre(x, y, 256, 32); }, 2);
  atelier.EcrireImage("data/textures/hud/progress_bar.png", barre);

  GenererChiffres(atelier);
}
