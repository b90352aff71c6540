// TrueType glyph drawing with stb_truetype: the bitmap font, the digit strip and the review sheet labels.
#ifndef GENERATEUR_POLICE_H
#define GENERATEUR_POLICE_H

#include "image.h"

#include <memory>
#include <string>
#include <vector>

struct stbtt_fontinfo;

// Where a glyph's ink lies around the pen, in pixels: x to the right of the pen, y down from the baseline.
struct Encre {
  double x0, y0, x1, y1;
};

class Fonte {
 public:
  explicit Fonte(const std::string& chemin);  // throws when the file cannot be read
  ~Fonte();

  // Scale (pixels per font unit) that makes the em square `pixels` high.
  double EchelleEm(double pixels) const;

  Encre Boite(int caractere, double echelleX, double echelleY) const;
  double Avance(int caractere, double echelleX) const;  // pen advance in pixels

  // Coverage of the glyph with the pen at (x, ligneBase) in picture pixels, written into `couverture`
  // (largeur x hauteur, row-major); each pixel keeps the larger of its old and the new value. Only rows
  // from ligneMin to ligneMax - 1 and columns from colMin to colMax - 1 are written.
  void Tracer(std::vector<double>& couverture, int largeur, int caractere, double x, double ligneBase, double echelleX,
              double echelleY, int colMin, int colMax, int ligneMin, int ligneMax) const;

 private:
  std::vector<unsigned char> m_donnees;
  std::unique_ptr<stbtt_fontinfo> m_info;
};

// Turns a coverage map into white ink with a soft dark outline of `contour` pixels, which keeps light
// text readable over a bright sky.
Image EncreBlanche(const std::vector<double>& couverture, int largeur, int hauteur, double contour);

extern const char* const POLICE_TITRES;    // serif bold, for the game's text
extern const char* const POLICE_CHIFFRES;  // sans bold, for the digits and labels

#endif
