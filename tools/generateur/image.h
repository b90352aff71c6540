// RGBA picture in floating point with the drawing helpers the texture makers share.
#ifndef GENERATEUR_IMAGE_H
#define GENERATEUR_IMAGE_H

#include <cstdint>
#include <functional>
#include <vector>

// Colour components from 0 to 1; alpha 1 is opaque.
struct Couleur {
  double r = 0.0, g = 0.0, b = 0.0, a = 1.0;
};

Couleur Melanger(const Couleur& c1, const Couleur& c2, double t);  // t = 0 gives c1, 1 gives c2
Couleur Eclaircir(const Couleur& c, double facteur);               // scales r, g, b; alpha kept
double Limiter(double v, double bas = 0.0, double haut = 1.0);
double Transition(double bord0, double bord1, double x);  // smoothstep

// Colour at a point given in pixel units, (0, 0) being the top-left corner of the picture.
using Peintre = std::function<Couleur(double x, double y)>;

class Image {
 public:
  Image(int largeur, int hauteur, Couleur fond = Couleur{0, 0, 0, 0});

  int Largeur() const { return m_largeur; }
  int Hauteur() const { return m_hauteur; }
  Couleur& Pixel(int x, int y) { return m_pixels[static_cast<std::size_t>(y) * m_largeur + x]; }
  const Couleur& Pixel(int x, int y) const { return m_pixels[static_cast<std::size_t>(y) * m_largeur + x]; }

  // Replaces every pixel by the average of n x n samples of the painter over its area (antialiasing).
  void Peindre(const Peintre& peintre, int n = 1);

  // Lays `dessus` over this picture with its alpha ("over" compositing), its top-left at (x0, y0).
  void Poser(const Image& dessus, int x0, int y0);

  // Rows top to bottom, `canaux` bytes per pixel (3 = RGB, 4 = RGBA), values rounded and clamped.
  std::vector<std::uint8_t> Octets(int canaux) const;

 private:
  int m_largeur, m_hauteur;
  std::vector<Couleur> m_pixels;
};

#endif
