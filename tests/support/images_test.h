// Test support: small picture files written by the tests themselves.
#ifndef VIRELUNE_TESTS_IMAGES_TEST_H
#define VIRELUNE_TESTS_IMAGES_TEST_H

#include <string>
#include <vector>

// RGBA pixels, rows from the top of the picture as a viewer shows it.
struct ImageTest {
  int largeur;
  int hauteur;
  std::vector<unsigned char> rgba;
  void Fixer(int x, int y, unsigned char r, unsigned char g, unsigned char b, unsigned char a);
};

// An image whose every row has its own colour: row y is (10 * y, 255 - 10 * y, 0, alpha).
ImageTest ImageRayee(int largeur, int hauteur, unsigned char alpha);

// A picture of one colour.
ImageTest ImageUnie(int largeur, int hauteur, unsigned char r, unsigned char g, unsigned char b, unsigned char a);

bool EcrirePng(const std::string& chemin, const ImageTest& image);
bool EcrireJpeg(const std::string& chemin, const ImageTest& image);

#endif
