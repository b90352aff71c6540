// Test support: PNG and JPEG pictures made with stb_image_write.
#include "images_test.h"

#include <stb_image_write.h>

// Builds RGBA pictures in memory and writes them as PNG or JPEG files. The two makers size the
// buffer to four bytes per pixel before filling it through Fixer, which does not check its
// coordinates, so x and y must lie inside the picture.
void ImageTest::Fixer(int x, int y, unsigned char r, unsigned char g, unsigned char b, unsigned char a) {
  unsigned char* p = &rgba[(static_cast<size_t>(y) * largeur + x) * 4];
  p[0] = r;
  p[1] = g;
  p[2] = b;
  p[3] = a;
}

ImageTest ImageRayee(int largeur, int hauteur, unsigned char alpha) {
  ImageTest image{largeur, hauteur, std::vector<unsigned char>(static_cast<size_t>(largeur) * hauteur * 4)};
  for (int y = 0; y < hauteur; ++y) {
    for (int x = 0; x < largeur; ++x) {
      // The casts wrap past row 25: row 25 gives (250, 5), row 26 gives (4, 251).
      image.Fixer(x, y, static_cast<unsigned char>(10 * y), static_cast<unsigned char>(255 - 10 * y), 0, alpha);
    }
  }
  return image;
}

ImageTest ImageUnie(int largeur, int hauteur, unsigned char r, unsigned char g, unsigned char b, unsigned char a) {
  ImageTest image{largeur, hauteur, std::vector<unsigned char>(static_cast<size_t>(largeur) * hauteur * 4)};
  for (int y = 0; y < hauteur; ++y) {
    for (int x = 0; x < largeur; ++x) image.Fixer(x, y, r, g, b, a);
  }
  return image;
}

bool EcrirePng(const std::string& chemin, const ImageTest& image) {
  return stbi_write_png(chemin.c_str(), image.largeur, image.hauteur, 4, image.rgba.data(), image.largeur * 4) != 0;
}

bool EcrireJpeg(const std::string& chemin, const ImageTest& image) {
  // JPEG stores no alpha and is lossy even at quality 100, so colours read back may differ
  // slightly.
  return stbi_write_jpg(chemin.c_str(), image.largeur, image.hauteur, 4, image.rgba.data(), 100) != 0;
}
