// Orthographic rasteriser with a depth buffer, nearest-texel skins and diffuse lighting.
#include "apercu.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// Draws one frame of a model in software. Vertices are projected onto three camera axes and scaled
// to fit the picture, then each front-facing triangle is filled pixel by pixel. Barycentric
// weights interpolate depth, skin coordinates and normals, and the depth buffer keeps the nearest
// surface whatever the order of the triangles.
struct Ecran {
  double x, y, profondeur;
};

}  // namespace

Image ApercuModele(const Maillage& maillage, int frame, const Image& peau, double azimut, double elevation,
                   int taille) {
  const double a = azimut * M_PI / 180.0, e = elevation * M_PI / 180.0;
  // Camera axes: right, up and toward the viewer.
  const Sommet droite{-std::sin(a), std::cos(a), 0};
  const Sommet vers{std::cos(e) * std::cos(a), std::cos(e) * std::sin(a), std::sin(e)};
  // The three axes are perpendicular unit vectors. With both angles at 0, the viewer is on +x,
  // right is +y and up is +z.
  const Sommet haut{-std::sin(e) * std::cos(a), -std::sin(e) * std::sin(a), std::cos(e)};
  auto scalaire = [](const Sommet& p, const Sommet& q) { return p.x * q.x + p.y * q.y + p.z * q.z; };

  const std::vector<Sommet>& sommets = maillage.frames[frame];
  const std::vector<Sommet> normales = NormalesSommets(maillage, frame);
  std::vector<Ecran> projetes;
  for (const Sommet& p : sommets) projetes.push_back(Ecran{scalaire(p, droite), scalaire(p, haut), scalaire(p, vers)});
  double xmin = 1e30, xmax = -1e30, ymin = 1e30, ymax = -1e30;
  for (const Ecran& p : projetes) {
    xmin = std::min(xmin, p.x), xmax = std::max(xmax, p.x), ymin = std::min(ymin, p.y), ymax = std::max(ymax, p.y);
  }
  // The factor 1.1 leaves a margin, so the larger dimension fills about 91% of the picture. The
  // floor of 1e-9 avoids dividing by zero when all points project to one place.
  const double etendue = std::max(std::max(xmax - xmin, ymax - ymin) * 1.1, 1e-9);
  const double cx = (xmin + xmax) / 2, cy = (ymin + ymax) / 2;
  for (Ecran& p : projetes) {
    p.x = (p.x - cx) / etendue * taille + taille / 2.0;
    // Picture rows grow downwards, so y is flipped here; the sign test on the triangle areas below
    // depends on it.
    p.y = taille / 2.0 - (p.y - cy) / etendue * taille;
  }

  Image image(taille, taille);
  // Depth grows toward the viewer, so the buffer starts at minus infinity and a larger value wins.
  std::vector<double> profondeurs(static_cast<std::size_t>(taille) * taille, -std::numeric_limits<double>::infinity());
  const Sommet lumiere{vers.x * 0.6 - droite.x * 0.5 + haut.x * 0.6, vers.y * 0.6 - droite.y * 0.5 + haut.y * 0.6,
                       vers.z * 0.6 - droite.z * 0.5 + haut.z * 0.6};
  for (const Triangle& t : maillage.triangles) {
    const Ecran& p0 = projetes[t.sommets[0]];
    const Ecran& p1 = projetes[t.sommets[1]];
    const Ecran& p2 = projetes[t.sommets[2]];
    // Counter-clockwise on screen (y down) means a negative signed area: those are the front faces.
    const double aire = (p1.x - p0.x) * (p2.y - p0.y) - (p2.x - p0.x) * (p1.y - p0.y);
    // Also drops triangles seen edge-on, whose zero area would be a divisor in the weights below.
    if (aire >= 0.0) continue;
    const int x0 = std::max(0, static_cast<int>(std::min({p0.x, p1.x, p2.x})));
    const int x1 = std::min(taille - 1, static_cast<int>(std::max({p0.x, p1.x, p2.x})) + 1);
    const int y0 = std::max(0, static_cast<int>(std::min({p0.y, p1.y, p2.y})));
    const int y1 = std::min(taille - 1, static_cast<int>(std::max({p0.y, p1.y, p2.y})) + 1);
    for (int y = y0; y <= y1; ++y)
      for (int x = x0; x <= x1; ++x) {
        const double px = x + 0.5, py = y + 0.5;
        // Each weight is a sub-triangle's signed area over the whole; both are negative inside, so
        // the ratio is positive. Sampling is at the pixel centre, hence the 0.5.
        const double w0 = ((p1.x - px) * (p2.y - py) - (p2.x - px) * (p1.y - py)) / aire;
        const double w1 = ((p2.x - px) * (p0.y - py) - (p0.x - px) * (p2.y - py)) / aire;
        const double w2 = 1.0 - w0 - w1;
        if (w0 < 0 || w1 < 0 || w2 < 0) continue;
        const double z = w0 * p0.profondeur + w1 * p1.profondeur + w2 * p2.profondeur;
        double& zb = profondeurs[static_cast<std::size_t>(y) * taille + x];
        if (z <= zb) continue;
        zb = z;
        const auto& c0 = maillage.coords[t.coords[0]];
        const auto& c1 = maillage.coords[t.coords[1]];
        const auto& c2 = maillage.coords[t.coords[2]];
        const double u = w0 * c0[0] + w1 * c1[0] + w2 * c2[0], v = w0 * c0[1] + w1 * c1[1] + w2 * c2[1];
        // A coordinate of exactly 1 would index one past the last texel; the clamp brings it back
        // to the edge.
        const Couleur texel = peau.Pixel(std::clamp(static_cast<int>(u * peau.Largeur()), 0, peau.Largeur() - 1),
                                         std::clamp(static_cast<int>(v * peau.Hauteur()), 0, peau.Hauteur() - 1));
        const Sommet n0 = normales[t.sommets[0]], n1 = normales[t.sommets[1]], n2 = normales[t.sommets[2]];
        const Sommet n{w0 * n0.x + w1 * n1.x + w2 * n2.x, w0 * n0.y + w1 * n1.y + w2 * n2.y,
                       w0 * n0.z + w1 * n1.z + w2 * n2.z};
        // Surfaces turned away from the light keep 45% of their colour. The interpolated normal is
        // divided by its length, and 1e-12 keeps a null normal from dividing by zero.
        const double eclairage = 0.45 + 0.55 * std::max(0.0, scalaire(n, lumiere) / std::sqrt(scalaire(n, n) + 1e-12));
        image.Pixel(x, y) = Couleur{texel.r * eclairage, texel.g * eclairage, texel.b * eclairage, 1.0};
      }
  }
  return image;
}
