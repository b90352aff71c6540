// Skins of the three models: gold for the key, a blue gem, steel spikes on a warning-striped plate.
#include "atelier.h"
#include "bruit.h"
#include "formes.h"
#include "peaux.h"
#include "textures.h"

#include <algorithm>
#include <cmath>

namespace {

struct Normale {
  double x, y, z;
};

// Normal of a unit sphere seen from the front at picture point (x, y); beyond the disc, the rim's normal.
Normale NormaleSphere(double x, double y, double taille) {
  double u = 2.0 * x / taille - 1.0, v = 1.0 - 2.0 * y / taille;
  const double r = std::hypot(u, v);
  if (r >= 0.999) {
    u *= 0.999 / r;
    v *= 0.999 / r;
  }
  return Normale{u, v, std::sqrt(std::max(0.0, 1.0 - u * u - v * v))};
}

// Diffuse and specular terms for a light from the top left and a viewer in front.
void Eclairage(const Normale& n, double brillance, double& diffus, double& speculaire) {
  const double lx = -0.45, ly = 0.65, lz = 0.61;
  const double nl = n.x * lx + n.y * ly + n.z * lz;
  diffus = std::max(0.0, nl);
  const double rz = 2.0 * nl * n.z - lz;  // reflected light toward the viewer (0, 0, 1)
  speculaire = std::pow(std::max(0.0, rz), brillance);
}

Couleur Or(double x, double y) {
  const Normale n = NormaleSphere(x, y, TAILLE_PEAU_CLE);
  double diffus, speculaire;
  Eclairage(n, 24.0, diffus, speculaire);
  // A bright sky above and a dark ground below, as a polished metal would mirror them.
  const double reflet = Transition(-0.2, 0.35, n.y);
  Couleur c = Melanger(Couleur{0.42, 0.25, 0.04}, Couleur{0.95, 0.72, 0.22}, Limiter(0.25 + 0.75 * diffus));
  c = Melanger(c, Couleur{1.0, 0.86, 0.45}, 0.35 * reflet);
  return Melanger(c, Couleur{1.0, 0.98, 0.88}, Limiter(speculaire));
}

Couleur Gemme(double x, double y) {
  const Normale n = NormaleSphere(x, y, TAILLE_PEAU_DIAMANT);
  double diffus, speculaire;
  Eclairage(n, 40.0, diffus, speculaire);
  // Radial bands stand for the light broken up inside the stone.
  const double bandes = 0.5 + 0.5 * std::cos(7.0 * std::atan2(n.y, n.x) + 4.0 * n.z);
  Couleur c =
      Melanger(Couleur{0.03, 0.16, 0.45}, Couleur{0.35, 0.80, 1.0}, Limiter(0.15 + 0.6 * diffus + 0.3 * bandes));
  c = Melanger(c, Couleur{0.75, 0.55, 1.0}, 0.2 * Transition(0.6, 1.0, bandes) * (1.0 - n.z));
  return Melanger(c, Couleur{1, 1, 1}, Limiter(1.3 * speculaire));
}

// Yellow and black stripes at 45 degrees, `largeur` pixels each.
Couleur Rayures(double x, double y, double largeur) {
  const bool jaune = static_cast<long>(std::floor((x + y) / largeur)) % 2 == 0;
  return jaune ? Couleur{0.92, 0.72, 0.08} : Couleur{0.10, 0.09, 0.08};
}

Couleur Plaque(double x, double y) {
  constexpr double T = TAILLE_PEAU_CLOUS, H = T * V_HAUT_CHANT;
  const double brossage = 0.9 + 0.1 * Bruit2(x / 40.0, y / 1.5, 71u);
  Couleur acier = Eclaircir(Couleur{0.42, 0.44, 0.47}, brossage);
  const double bord = std::min(std::min(x, T - x), std::min(y, H - y));
  if (bord < 12.0) acier = Eclaircir(Rayures(x, y, 9.0), bord < 2.0 ? 0.6 : 1.0);
  // Dark holes with a lit lower rim where the spikes come up.
  for (double cx : POSITIONS_CLOUS)
    for (double cy : POSITIONS_CLOUS) {
      const Point2 centre{(cx + DEMI_PLAQUE) / (2 * DEMI_PLAQUE) * T, (DEMI_PLAQUE - cy) / (2 * DEMI_PLAQUE) * H};
      const double rayon = DEMI_BASE_CLOU * 0.9 / (2 * DEMI_PLAQUE) * T;
      const double d = DistanceCercle(Point2{x, y}, centre, rayon);
      acier = Melanger(acier, Couleur{0.75, 0.77, 0.80}, Couverture(std::fabs(d + 1.0) - 1.2) * 0.7);
      acier = Melanger(acier, Couleur{0.05, 0.05, 0.06}, Couverture(d + 2.0));
    }
  return acier;
}

Couleur Clous(double x, double y) {
  constexpr double T = TAILLE_PEAU_CLOUS;
  const double v = y / T;
  if (v < V_HAUT_CHANT) return Plaque(x, y);
  if (v < V_BAS_CHANT) return Eclaircir(Rayures(x, y, 9.0), 0.75);
  // Spike steel: darker and a little rusty at the foot, polished toward the tip, a sheen across.
  const double hauteur = Limiter((v - V_PIED_CLOU) / (V_POINTE_CLOU - V_PIED_CLOU));
  const double reflet = std::pow(std::max(0.0, std::sin(x / T * M_PI * 3.0)), 6.0);
  Couleur c = Melanger(Couleur{0.38, 0.30, 0.26}, Couleur{0.72, 0.75, 0.80}, Transition(0.0, 0.6, hauteur));
  c = Melanger(c, Couleur{0.97, 0.98, 1.0}, 0.6 * reflet + 0.3 * hauteur * hauteur);
  return Eclaircir(c, 0.92 + 0.08 * Bruit2(x / 6.0, y / 6.0, 73u));
}

}  // namespace

void GenererPeaux(Atelier& atelier) {
  Image cle(TAILLE_PEAU_CLE, TAILLE_PEAU_CLE);
  cle.Peindre(Or, 2);
  atelier.EcrireImage("data/textures/cle/cle.tga", cle);

  Image gemme(TAILLE_PEAU_DIAMANT, TAILLE_PEAU_DIAMANT);
  gemme.Peindre(Gemme, 2);
  atelier.EcrireImage("data/textures/bonus/diams.tga", gemme);

  Image clous(TAILLE_PEAU_CLOUS, TAILLE_PEAU_CLOUS);
  clous.Peindre(Clous, 2);
  atelier.EcrireImage("data/textures/piege/clous.jpg", clous);
}
