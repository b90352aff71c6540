// Glyph rasterising through stb_truetype, and the white-with-outline inking of coverage maps.
#include "police.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include <stb_truetype.h>

// Reads a TrueType file into memory, lets stb_truetype measure and rasterise its glyphs, and
// merges them into a coverage map that the caller owns. A caller gets a scale from the em size,
// draws each glyph at the pen, and moves the pen by the advance. The finished map can then be
// turned into white lettering with a dark outline.
const char* const POLICE_TITRES = "/usr/share/fonts/truetype/dejavu/DejaVuSerif-Bold.ttf";
const char* const POLICE_CHIFFRES = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

// stb_truetype keeps a pointer into m_donnees and does not copy the font, so that buffer must stay
// unchanged for as long as m_info is used.
Fonte::Fonte(const std::string& chemin) : m_info(new stbtt_fontinfo) {
  std::ifstream fichier(chemin, std::ios::binary);
  m_donnees.assign(std::istreambuf_iterator<char>(fichier), std::istreambuf_iterator<char>());
  // A missing file leaves the buffer empty and ends in the same exception as a malformed font.
  if (m_donnees.empty() || !stbtt_InitFont(m_info.get(), m_donnees.data(), 0))
    throw std::runtime_error("police illisible : " + chemin);
}

// Defined here because the header only forward-declares stbtt_fontinfo, and unique_ptr needs the
// complete type to delete it.
Fonte::~Fonte() = default;

double Fonte::EchelleEm(double pixels) const {
  return stbtt_ScaleForMappingEmToPixels(m_info.get(), static_cast<float>(pixels));
}

Encre Fonte::Boite(int caractere, double echelleX, double echelleY) const {
  int x0, y0, x1, y1;
  stbtt_GetCodepointBitmapBoxSubpixel(m_info.get(), caractere, static_cast<float>(echelleX),
                                      static_cast<float>(echelleY), 0.0f, 0.0f, &x0, &y0, &x1, &y1);
  return Encre{double(x0), double(y0), double(x1), double(y1)};
}

double Fonte::Avance(int caractere, double echelleX) const {
  int avance, gauche;
  stbtt_GetCodepointHMetrics(m_info.get(), caractere, &avance, &gauche);
  return avance * echelleX;
}

void Fonte::Tracer(std::vector<double>& couverture, int largeur, int caractere, double x, double ligneBase,
                   double echelleX, double echelleY, int colMin, int colMax, int ligneMin, int ligneMax) const {
  // Splits the pen into a whole pixel and a fraction from 0 up to 1, which stb uses to shift the
  // outline: x = 10.25 gives 10 and 0.25, x = -0.5 gives -1 and 0.5.
  const double px = std::floor(x), py = std::floor(ligneBase);
  const auto sx = static_cast<float>(echelleX), sy = static_cast<float>(echelleY);
  const auto dx = static_cast<float>(x - px), dy = static_cast<float>(ligneBase - py);
  int l, h, ox, oy;
  // A blank glyph such as the space has zero width and height, so the loops below do nothing.
  unsigned char* bitmap = stbtt_GetCodepointBitmapSubpixel(m_info.get(), sx, sy, dx, dy, caractere, &l, &h, &ox, &oy);
  for (int j = 0; j < h; ++j)
    for (int i = 0; i < l; ++i) {
      const int cx = static_cast<int>(px) + ox + i, cy = static_cast<int>(py) + oy + j;
      if (cx < colMin || cx >= colMax || cy < ligneMin || cy >= ligneMax) continue;
      double& c = couverture[static_cast<std::size_t>(cy) * largeur + cx];
      // Taking the maximum stops overlapping glyphs from adding up beyond full coverage.
      c = std::max(c, bitmap[j * l + i] / 255.0);
    }
  stbtt_FreeBitmap(bitmap, nullptr);
}

Image EncreBlanche(const std::vector<double>& couverture, int largeur, int hauteur, double contour) {
  Image image(largeur, hauteur);
  const int r = static_cast<int>(std::ceil(contour));
  for (int y = 0; y < hauteur; ++y)
    for (int x = 0; x < largeur; ++x) {
      // Outline: the strongest ink within the outline radius, fading with distance.
      double halo = 0.0;
      for (int j = -r; j <= r; ++j)
        for (int i = -r; i <= r; ++i) {
          const int xx = x + i, yy = y + j;
          if (xx < 0 || yy < 0 || xx >= largeur || yy >= hauteur) continue;
          const double d = std::hypot(i, j);
          const double poids = Limiter(contour + 0.5 - d);
          halo = std::max(halo, poids * couverture[static_cast<std::size_t>(yy) * largeur + xx]);
        }
      const double encre = couverture[static_cast<std::size_t>(y) * largeur + x];
      const double ombre = 0.55 * halo;
      // White ink composed over a black shadow, stored with straight alpha. Ink 0.5 with halo 1
      // gives shadow 0.55, alpha 0.775 and grey level 0.645; without ink it is pure black at 0.55.
      const double alpha = encre + ombre * (1.0 - encre);
      const double blanc = alpha > 0.0 ? encre / alpha : 0.0;
      image.Pixel(x, y) = Couleur{blanc, blanc, blanc, alpha};
    }
  return image;
}
