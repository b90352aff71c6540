// Floating-point RGBA pictures: sampling painters with supersampling, compositing, byte export.
#include "image.h"

#include <algorithm>
#include <cmath>

// Provides colour arithmetic and a pixel buffer that can be painted, composited and exported.
// Peindre overwrites the buffer from a sampling function, Poser lays another image on it, and
// Octets flattens it to bytes. Stored colours are not premultiplied by alpha, so Peindre and Poser
// weight them by alpha while summing and divide it out afterwards.
Couleur Melanger(const Couleur& c1, const Couleur& c2, double t) {
  return Couleur{c1.r + (c2.r - c1.r) * t, c1.g + (c2.g - c1.g) * t, c1.b + (c2.b - c1.b) * t,
                 c1.a + (c2.a - c1.a) * t};
}

Couleur Eclaircir(const Couleur& c, double facteur) {
  return Couleur{c.r * facteur, c.g * facteur, c.b * facteur, c.a};
}

double Limiter(double v, double bas, double haut) { return std::min(haut, std::max(bas, v)); }

double Transition(double bord0, double bord1, double x) {
  const double t = Limiter((x - bord0) / (bord1 - bord0));
  return t * t * (3.0 - 2.0 * t);
}

Image::Image(int largeur, int hauteur, Couleur fond)
    : m_largeur(largeur), m_hauteur(hauteur), m_pixels(static_cast<std::size_t>(largeur) * hauteur, fond) {}

void Image::Peindre(const Peintre& peintre, int n) {
  const double poids = 1.0 / (n * n);
  for (int y = 0; y < m_hauteur; ++y)
    for (int x = 0; x < m_largeur; ++x) {
      // Colours are averaged premultiplied by alpha so transparent samples add no colour.
      Couleur somme{0, 0, 0, 0};
      // Samples sit at the centres of an n x n grid of cells: with n = 2, pixel 0 is sampled at
      // 0.25 and 0.75.
      for (int j = 0; j < n; ++j)
        for (int i = 0; i < n; ++i) {
          const Couleur c = peintre(x + (i + 0.5) / n, y + (j + 0.5) / n);
          somme.r += c.r * c.a * poids;
          somme.g += c.g * c.a * poids;
          somme.b += c.b * c.a * poids;
          somme.a += c.a * poids;
        }
      // A fully transparent pixel stays at zero, which also avoids dividing by zero alpha.
      if (somme.a > 0.0) {
        somme.r /= somme.a;
        somme.g /= somme.a;
        somme.b /= somme.a;
      }
      Pixel(x, y) = somme;
    }
}

void Image::Poser(const Image& dessus, int x0, int y0) {
  for (int y = 0; y < dessus.Hauteur(); ++y)
    for (int x = 0; x < dessus.Largeur(); ++x) {
      const int xd = x0 + x, yd = y0 + y;
      // Parts that fall outside are clipped, so x0 and y0 may be negative.
      if (xd < 0 || yd < 0 || xd >= m_largeur || yd >= m_hauteur) continue;
      const Couleur& s = dessus.Pixel(x, y);
      Couleur& d = Pixel(xd, yd);
      // Resulting alpha: 0.5 laid over 0.5 gives 0.75.
      const double a = s.a + d.a * (1.0 - s.a);
      if (a <= 0.0) {
        d = Couleur{0, 0, 0, 0};
        continue;
      }
      d = Couleur{(s.r * s.a + d.r * d.a * (1.0 - s.a)) / a, (s.g * s.a + d.g * d.a * (1.0 - s.a)) / a,
                  (s.b * s.a + d.b * d.a * (1.0 - s.a)) / a, a};
    }
}

std::vector<std::uint8_t> Image::Octets(int canaux) const {
  std::vector<std::uint8_t> octets;
  octets.reserve(m_pixels.size() * canaux);
  // Clamping comes before the conversion because a value beyond 255 would wrap in a byte; 0.5
  // becomes 128.
  auto octet = [](double v) { return static_cast<std::uint8_t>(std::lround(Limiter(v) * 255.0)); };
  for (const Couleur& c : m_pixels) {
    octets.push_back(octet(c.r));
    octets.push_back(octet(c.g));
    octets.push_back(octet(c.b));
    if (canaux == 4) octets.push_back(octet(c.a));
  }
  return octets;
}
