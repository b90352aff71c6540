// Pictures of the box faces, the ball and its shadow, the exit's star atlas and the pickup sparkle.
#include "atelier.h"
#include "bruit.h"
#include "formes.h"
#include "textures.h"

#include <algorithm>
#include <cmath>

namespace {

// Sandstone tile with a bevelled rim, a dark joint and corner studs: the joints draw the grid of boxes.
Couleur Caisse(double x, double y) {
  constexpr double T = 256.0, JOINT = 5.0, REBORD = 24.0, GORGE = 28.0;
  const double grain = Fractal2(x / 40.0, y / 40.0, 5u, 5);
  const double fin = Bruit2(x / 3.0, y / 3.0, 6u);
  Couleur pierre = Melanger(Couleur{0.80, 0.62, 0.42}, Couleur{0.93, 0.80, 0.60}, Limiter(0.5 + 0.7 * grain));
  pierre = Eclaircir(pierre, 0.96 + 0.05 * fin);
  const double bord = std::min(std::min(x, y), std::min(T - x, T - y));
  if (bord < JOINT) return Couleur{0.22, 0.14, 0.10};
  if (bord < REBORD) {
    // Light from the top left: the rim's top and left slopes are lit, bottom and right in shade.
    const bool haut = y <= std::min(x, T - x), gauche = x <= std::min(y, T - y);
    const bool bas = T - y <= std::min(x, T - x);
    const double eclairage = haut ? 1.18 : gauche ? 1.08 : bas ? 0.70 : 0.80;
    Couleur rebord = Eclaircir(Melanger(pierre, Couleur{0.70, 0.42, 0.26}, 0.55), eclairage);
    // Studs near the corners of the rim.
    const double c = (JOINT + REBORD) / 2.0;
    for (Point2 centre : {Point2{c, c}, Point2{T - c, c}, Point2{c, T - c}, Point2{T - c, T - c}}) {
      const double d = DistanceCercle(Point2{x, y}, centre, 5.0);
      const double reflet = Limiter(1.0 - std::hypot(x - centre.x + 1.5, y - centre.y + 1.5) / 4.0);
      const Couleur clou = Melanger(Couleur{0.35, 0.30, 0.28}, Couleur{0.9, 0.88, 0.82}, reflet);
      rebord = Melanger(rebord, clou, Couverture(d));
    }
    return rebord;
  }
  if (bord < GORGE) return Eclaircir(pierre, 0.45);
  // A faint engraved ring in the middle of the panel.
  const double anneau = std::fabs(std::hypot(x - T / 2, y - T / 2) - 52.0);
  return Eclaircir(pierre, 1.0 - 0.12 * Couverture(anneau - 2.5));
}

// Beach ball: six coloured gores around (s), white caps at the poles (t near 0 and 1), dark seams.
Couleur Ballon(double x, double y, double largeur, double hauteur) {
  static const Couleur fuseaux[] = {{0.90, 0.12, 0.10}, {1.00, 0.82, 0.10}, {0.10, 0.40, 0.90},
                                    {0.95, 0.95, 0.95}, {0.15, 0.70, 0.25}, {0.95, 0.50, 0.08}};
  const double s = x / largeur * 6.0, t = y / hauteur;
  const int n = static_cast<int>(std::floor(s)) % 6;
  const double couture = std::min(s - std::floor(s), std::ceil(s) - s) * largeur / 6.0;
  const double calotte = std::min(t, 1.0 - t) * hauteur;
  Couleur c = fuseaux[n];
  c = Melanger(c, Couleur{0.97, 0.97, 0.97}, Couverture(calotte - 0.16 * hauteur));
  const double trait = std::min(couture, std::fabs(calotte - 0.16 * hauteur));
  return Melanger(c, Couleur{0.15, 0.12, 0.12}, 0.8 * Couverture(trait - 1.5));
}

Couleur Ombre(double x, double y, double taille) {
  const double r = std::hypot(x - taille / 2, y - taille / 2) / (taille / 2);
  const double alpha = r >= 1.0 ? 0.0 : std::pow(1.0 - r * r, 2.0);
  return Couleur{0, 0, 0, alpha};
}

// A five-pointed star with a glow, in additive light (black is transparent for the exit's blending).
Couleur EtoileLumineuse(Point2 p, Point2 centre, double rayon, Couleur coeur, Couleur halo) {
  const double d = DistancePolygone(p, Etoile(centre, 5, rayon, rayon * 0.45));
  const double r = std::hypot(p.x - centre.x, p.y - centre.y) / rayon;
  const double lueur = 0.55 * std::exp(-3.0 * std::max(0.0, d) / rayon * 2.0) + 0.25 * std::exp(-r * r * 2.5);
  const double noyau = Couverture(d) * (0.75 + 0.25 * Limiter(1.0 - r * 1.4));
  Couleur c = Eclaircir(halo, Limiter(lueur));
  c = Melanger(c, coeur, noyau);
  c.a = 1.0;
  return c;
}

// Four-point flare with a round glow: white core, yellow halo, the light in the alpha channel.
Couleur Etincelle(double x, double y, double taille) {
  const double u = (x - taille / 2) / (taille / 2), v = (y - taille / 2) / (taille / 2);
  const double r = std::hypot(u, v);
  const double branches = std::exp(-std::fabs(u) * 18.0) * Limiter(1.0 - std::fabs(v)) +
                          std::exp(-std::fabs(v) * 18.0) * Limiter(1.0 - std::fabs(u));
  const double lumiere = Limiter(std::exp(-r * r * 9.0) + 0.8 * branches);
  const Couleur c = Melanger(Couleur{1.0, 0.85, 0.3}, Couleur{1.0, 1.0, 1.0}, Limiter(1.0 - r * 2.5));
  return Couleur{c.r, c.g, c.b, lumiere * Limiter(1.0 - r)};
}

}  // namespace

void GenererCaisse(Atelier& atelier) {
  Image image(256, 256);
  image.Peindre(Caisse, 3);
  atelier.EcrireImage("data/textures/caisse/floor112.jpg", image);
}

void GenererObjets(Atelier& atelier) {
  Image ballon(512, 256);
  ballon.Peindre([](double x, double y) { return Ballon(x, y, 512, 256); }, 3);
  atelier.EcrireImage("data/textures/ballon/ballon.jpg", ballon);

  Image ombre(128, 128);
  ombre.Peindre([](double x, double y) { return Ombre(x, y, 128); }, 2);
  atelier.EcrireImage("data/textures/ombre/ombre.png", ombre);

  // Exit atlas as SDL reads it, row 0 on top: open star (warm) top left, closed star (pale) top right,
  // the lower half unused and black.
  Image etoiles(128, 128, Couleur{0, 0, 0, 1});
  etoiles.Peindre(
      [](double x, double y) {
        if (y >= 64.0) return Couleur{0, 0, 0, 1};
        if (x < 64.0)
          return EtoileLumineuse(Point2{x, y}, Point2{32, 33}, 27, Couleur{1.0, 0.97, 0.75}, Couleur{1.0, 0.65, 0.15});
        return EtoileLumineuse(Point2{x, y}, Point2{96, 33}, 24, Couleur{0.62, 0.68, 0.75}, Couleur{0.35, 0.45, 0.60});
      },
      3);
  atelier.EcrireImage("data/textures/sortie/star.bmp", etoiles);

  Image etincelle(64, 64);
  etincelle.Peindre([](double x, double y) { return Etincelle(x, y, 64); }, 3);
  atelier.EcrireImage("data/textures/etincelle/etoile.png", etincelle);
}
