// The sky box: every pixel of the six faces is coloured from the direction in which it is seen from the
// level's centre, so the pictures meet without seams along every shared edge, ceiling and floor included.
#include "atelier.h"
#include "bruit.h"
#include "textures.h"

#include <cmath>
#include <string>

namespace {

struct Point3 {
  double x, y, z;
};

// The level's centre in world units (file origin + 100) and the heights of the cloud and sea planes,
// which are the box's ceiling (z = 120) and floor (z = 80).
constexpr Point3 CENTRE{100.0, 100.0, 100.0};
constexpr double HAUTEUR_NUAGES = 20.0, PROFONDEUR_MER = 20.0;

const Couleur HORIZON{0.84, 0.89, 0.95}, ZENITH{0.30, 0.52, 0.88};
const Couleur MER_PROFONDE{0.03, 0.20, 0.38}, MER_CLAIRE{0.10, 0.42, 0.55};
const Couleur SABLE{0.86, 0.79, 0.58}, HERBE{0.27, 0.52, 0.24};

// Low warm glow of a sun, as a horizontal unit direction.
constexpr double SOLEIL_X = 0.766, SOLEIL_Y = 0.643;

Couleur Nuages(double px, double py, Couleur fond) {
  // Cloud features of about 70 units over the cloud plane; the lit side faces the sun.
  const double u = px / 70.0, v = py / 70.0;
  const double densite = Fractal2(u, v, 11u, 6);
  const double couverture = Transition(0.02, 0.38, densite);
  const double ombre = Fractal2(u - 0.06 * SOLEIL_X, v - 0.06 * SOLEIL_Y, 11u, 6) - densite;
  const Couleur blanc = Eclaircir(Couleur{1.0, 0.99, 0.97}, Limiter(0.93 + 2.5 * ombre, 0.70, 1.05));
  return Melanger(fond, blanc, 0.92 * couverture);
}

Couleur Ciel(const Point3& d, double horizontale) {
  const double sinus = d.z / std::sqrt(d.z * d.z + horizontale * horizontale);
  const double soleil = std::max(0.0, (d.x * SOLEIL_X + d.y * SOLEIL_Y) / horizontale);
  Couleur fond = Melanger(HORIZON, ZENITH, std::pow(Limiter(sinus), 0.3));
  fond = Melanger(fond, Couleur{1.0, 0.93, 0.78}, 0.35 * std::pow(soleil, 8.0) * (1.0 - sinus));
  const double k = HAUTEUR_NUAGES / d.z;
  const Couleur nuageux = Nuages(CENTRE.x + d.x * k, CENTRE.y + d.y * k, fond);
  // Far clouds are squeezed into streaks at the horizon; haze hides them there.
  return Melanger(fond, nuageux, Transition(0.012, 0.09, sinus));
}

Couleur Mer(const Point3& d, double horizontale) {
  const double sinus = -d.z / std::sqrt(d.z * d.z + horizontale * horizontale);
  const double k = PROFONDEUR_MER / -d.z;
  const double px = CENTRE.x + d.x * k, py = CENTRE.y + d.y * k;
  const double vagues = Fractal2(px / 3.0, py / 9.0, 23u, 4);
  Couleur eau = Melanger(MER_PROFONDE, MER_CLAIRE, Limiter(0.5 + 0.6 * vagues));
  // Islands: land where a broad noise field rises, a sandy rim, a shallow-water halo around them.
  const double terre = Fractal2(px / 45.0, py / 45.0, 37u, 5);
  eau = Melanger(eau, Couleur{0.25, 0.62, 0.62}, Transition(0.22, 0.30, terre));
  eau = Melanger(eau, SABLE, Transition(0.30, 0.32, terre));
  const Couleur herbe = Eclaircir(HERBE, 0.85 + 0.3 * Fractal2(px / 4.0, py / 4.0, 41u, 3));
  eau = Melanger(eau, herbe, Transition(0.34, 0.37, terre));
  return Melanger(HORIZON, eau, Transition(0.0, 0.10, sinus));
}

Couleur Panorama(const Point3& p) {
  const Point3 d{p.x - CENTRE.x, p.y - CENTRE.y, p.z - CENTRE.z};
  const double horizontale = std::sqrt(d.x * d.x + d.y * d.y) + 1e-9;
  return d.z >= 0.0 ? Ciel(d, horizontale) : Mer(d, horizontale);
}

// A face of the box as the sky-dome drawing maps it: world point of texture coordinate (0, 0), and the
// world steps for s and t going from 0 to 1.
struct Face {
  const char* fichier;
  Point3 origine, pasS, pasT;
  int largeur, hauteur;
};

void PeindreFace(Atelier& atelier, const Face& face) {
  Image image(face.largeur, face.hauteur);
  image.Peindre(
      [&face](double x, double y) {
        // The game flips pictures on upload: the top row of the picture is t = 1.
        const double s = x / face.largeur, t = 1.0 - y / face.hauteur;
        return Panorama(Point3{face.origine.x + s * face.pasS.x + t * face.pasT.x,
                               face.origine.y + s * face.pasS.y + t * face.pasT.y,
                               face.origine.z + s * face.pasS.z + t * face.pasT.z});
      },
      2);
  atelier.EcrireImage(std::string("data/textures/skydome/") + face.fichier, image);
}

}  // namespace

void GenererCiel(Atelier& atelier) {
  // The walls are 400 units wide and 40 high, hence the wide pictures; the horizon is their middle row.
  const Face faces[] = {
      {"ciel_dessus.jpg", {300, -100, 120}, {-400, 0, 0}, {0, 400, 0}, 1024, 1024},
      {"ciel_derriere.jpg", {-100, 300, 80}, {400, 0, 0}, {0, 0, 40}, 1024, 256},
      {"ciel_devant.jpg", {300, -100, 80}, {-400, 0, 0}, {0, 0, 40}, 1024, 256},
      {"ciel_droite.jpg", {-100, -100, 80}, {0, 400, 0}, {0, 0, 40}, 1024, 256},
      {"ciel_gauche.jpg", {300, 300, 80}, {0, -400, 0}, {0, 0, 40}, 1024, 256},
      {"sol.jpg", {300, 300, 80}, {-400, 0, 0}, {0, -400, 0}, 1024, 1024},
  };
  for (const Face& face : faces) PeindreFace(atelier, face);
}
