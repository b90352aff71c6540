// The desktop icon drawn from flat shapes: a rounded tile of sky, a sandstone box and the beach ball on it.
#include "icones.h"

#include "atelier.h"
#include "formes.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace {

// The layout in icon units: 0 to 1 across and down, whatever the size in pixels.
constexpr double RAYON_COINS = 0.19;
const Point2 CENTRE_BALLON{0.52, 0.37};
constexpr double RAYON_BALLON = 0.21;
const Point2 POLE_BALLON{0.45, 0.28};  // where the gores meet, up and left: the ball is seen from above
// The box in three-quarter view: its top, front and right faces.
const std::vector<Point2> DESSUS{{0.14, 0.60}, {0.70, 0.60}, {0.87, 0.47}, {0.31, 0.47}};
const std::vector<Point2> FACE{{0.14, 0.60}, {0.70, 0.60}, {0.70, 0.95}, {0.14, 0.95}};
const std::vector<Point2> COTE{{0.70, 0.60}, {0.87, 0.47}, {0.87, 0.82}, {0.70, 0.95}};

const Couleur JOINT{0.22, 0.14, 0.10};
const Couleur COUTURE{0.12, 0.10, 0.12};

// Outlines stay at least `minimum` pixels wide, so that they still read at 16 pixels.
double Trait(double epaisseur, double taille, double minimum = 1.0) { return std::max(minimum, epaisseur * taille); }

// Night blue at the top to pale sky at the horizon, behind the box.
Couleur Ciel(double v) {
  return Melanger(Couleur{0.08, 0.20, 0.55}, Couleur{0.62, 0.84, 0.98}, std::pow(std::min(1.0, v / 0.75), 1.3));
}

// A crescent moon up and to the right: a disc with a second, offset disc taken out of it.
double CouvertureLune(Point2 u, double taille) {
  const double disque = DistanceCercle(u, Point2{0.78, 0.20}, 0.10) * taille;
  const double creux = DistanceCercle(u, Point2{0.83, 0.16}, 0.085) * taille;
  return Couverture(std::max(disque, -creux));
}

// One face of the box: a flat colour with its dark joint all round, like the boxes of the game.
Couleur Face(Couleur fond, Point2 u, const std::vector<Point2>& sommets, double taille, Couleur dessous) {
  const double d = DistancePolygone(u, sommets) * taille;
  const Couleur face = Melanger(fond, JOINT, Couverture(std::fabs(d) - Trait(0.025, taille) / 2));
  return Melanger(dessous, face, Couverture(d - Trait(0.025, taille) / 2));
}

// Beach ball lit from the top left: six gores round the pole, a white cap on it, a highlight and an outline.
Couleur Ballon(Point2 u, double taille, Couleur dessous) {
  // Gores 2 to 4 face the viewer and look widest: blue, yellow and red, the colours that read at 16 pixels.
  static const Couleur fuseaux[] = {{0.15, 0.70, 0.25}, {0.95, 0.50, 0.08}, {0.10, 0.40, 0.90},
                                    {1.00, 0.82, 0.10}, {0.90, 0.12, 0.10}, {0.97, 0.97, 0.97}};
  const double dx = (u.x - CENTRE_BALLON.x) / RAYON_BALLON, dy = (u.y - CENTRE_BALLON.y) / RAYON_BALLON;
  const double nz = std::sqrt(std::max(0.0, 1.0 - dx * dx - dy * dy));
  const double angle = std::atan2(u.y - POLE_BALLON.y, u.x - POLE_BALLON.x) + M_PI;
  const int fuseau = static_cast<int>(angle / (2 * M_PI) * 6.0) % 6;
  Couleur c = fuseaux[fuseau];
  c = Melanger(c, Couleur{0.97, 0.97, 0.97}, Couverture(DistanceCercle(u, POLE_BALLON, 0.055) * taille));
  const double eclairage = 0.35 + 0.75 * std::max(0.0, -0.45 * dx - 0.55 * dy + 0.70 * nz);
  c = Eclaircir(c, std::min(1.15, eclairage));
  const double reflet = std::exp(-std::pow(std::hypot(dx + 0.38, dy + 0.42) / 0.22, 2.0));
  c = Melanger(c, Couleur{1, 1, 1}, 0.8 * reflet);
  // A thinner least outline than the box's: on a small ball a full dark pixel all round hides the colours.
  const double d = DistanceCercle(u, CENTRE_BALLON, RAYON_BALLON) * taille;
  const double trait = Trait(0.02, taille, 0.6);
  c = Melanger(c, COUTURE, Couverture(std::fabs(d) - trait / 2));
  return Melanger(dessous, c, Couverture(d - trait / 2));
}

// The ball's soft shadow on the top of the box.
Couleur Ombre(Point2 u, Couleur dessous) {
  const double ex = (u.x - 0.55) / 0.17, ey = (u.y - 0.565) / 0.04;
  const double r2 = ex * ex + ey * ey;
  return r2 >= 1.0 ? dessous : Melanger(dessous, Couleur{0, 0, 0}, 0.45 * (1.0 - r2));
}

// The colour at pixel (x, y) of an icon of `taille` pixels; outside the rounded tile it is transparent.
Couleur Icone(double x, double y, double taille) {
  const Point2 u{x / taille, y / taille};
  Couleur c = Ciel(u.y);
  c = Melanger(c, Couleur{1.0, 0.96, 0.78}, CouvertureLune(u, taille));
  c = Face(Couleur{0.93, 0.78, 0.55}, u, DESSUS, taille, c);
  c = Face(Couleur{0.78, 0.58, 0.37}, u, FACE, taille, c);
  c = Face(Couleur{0.56, 0.38, 0.24}, u, COTE, taille, c);
  if (DistancePolygone(u, DESSUS) < 0.0) c = Ombre(u, c);
  c = Ballon(u, taille, c);
  // The tile: a rounded square with a dark blue rim, so that it stands out on light and dark desktops.
  const double demiCote = 0.5 - RAYON_COINS;
  const double dTuile = (DistanceRectangle(u, Point2{0.5, 0.5}, demiCote, demiCote) - RAYON_COINS) * taille;
  c = Melanger(c, Couleur{0.05, 0.10, 0.30}, 1.0 - Couverture(dTuile + Trait(0.02, taille)));
  c.a = Couverture(dTuile);
  return c;
}

// The maskable icon's pixel (x, y): the launcher cuts it to its own shape, keeping at least the centred disc of
// 80% of the side, so the tile is drawn inside that disc, on the night sky's colour that fills the square.
Couleur IconeMasquable(double x, double y, double taille) {
  const double tuile = taille * ZONE_SURE_MASQUABLE / std::sqrt(2.0);  // the tile's square, inside the disc
  const double marge = (taille - tuile) / 2;
  Couleur fond = Ciel(0.0);
  fond.a = 1.0;
  const double u = x - marge, v = y - marge;
  if (u < 0 || v < 0 || u > tuile || v > tuile) return fond;
  const Couleur c = Icone(u, v, tuile);
  return Melanger(fond, Couleur{c.r, c.g, c.b, 1.0}, c.a);
}

}  // namespace

void GenererIcones(Atelier& atelier) {
  for (const int taille : TAILLES_ICONES) {
    Image icone(taille, taille);
    icone.Peindre([taille](double x, double y) { return Icone(x, y, taille); }, 4);
    atelier.EcrireImage("packaging/icones/virelune-" + std::to_string(taille) + ".png", icone);
  }
  Image masquable(TAILLE_ICONE_MASQUABLE, TAILLE_ICONE_MASQUABLE);
  masquable.Peindre([](double x, double y) { return IconeMasquable(x, y, TAILLE_ICONE_MASQUABLE); }, 4);
  atelier.EcrireImage("packaging/icones/virelune-masquable-" + std::to_string(TAILLE_ICONE_MASQUABLE) + ".png",
                      masquable);
}
