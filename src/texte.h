// Bitmap text over the 3D picture: the proportional font's glyphs and the writer that places them.
#ifndef VIRELUNE_TEXTE_H
#define VIRELUNE_TEXTE_H

#include <cstdint>
#include <string>

#include "entetes_gl.h"

// Number of character codes the glyph table covers (ASCII); other codes have no glyph.
const int NOMBRE_CODES_TEXTE = 128;

// One glyph of the font picture; sizes and positions in pixels of the font picture.
class Caractere {
 public:
  Caractere(char caractere, unsigned int x, unsigned int y, unsigned int largeur, unsigned int hauteur);

  // Draws the glyph with its top left corner at (x, y) of the overlay space, echelle overlay units
  // per font pixel, with the opacity alpha (0 transparent ... 255 opaque). Enables blending but
  // leaves the blend function to the caller.
  void Affiche(float x, float y, float echelle, int alpha) const;

  char m_caractere;
  std::uint32_t m_largeur;
  std::uint32_t m_hauteur;
  std::uint32_t m_xTexture;  // left edge in the font picture
  std::uint32_t m_yTexture;  // top edge, counted from the picture's top row
};

// Writes short lines with the game's font in the 640 x 480 overlay space.
class Texte {
 public:
  Texte();
  ~Texte();
  Texte(const Texte&) = delete;
  Texte& operator=(const Texte&) = delete;

  // Writes texte on line ligne (0 has its top at y = 470, each next line 40 x echelle lower),
  // centred horizontally or starting at x = 320, scaled by echelle, with opacity alpha (0 ... 255).
  void Ecrire(const std::string& texte, bool centre, int ligne, float echelle, int alpha);

  // Draws one character code at the pen and moves the pen; codes without a glyph draw nothing.
  // Only the pen is used: x and y are kept for the callers' sake and not read.
  void EcrireCaractere(int caractere, float x, float y, float echelle, int alpha);

  // The glyph of a character code, or null when the font has none (any code outside 0 ... 127 too).
  const Caractere* Glyphe(int caractere) const;

  float m_x;                                    // pen x in the overlay space; 320 after construction
  float m_y;                                    // pen y: top edge of the current line; 240 after construction
  std::uint32_t m_espacement;                   // gap after each glyph, font pixels
  std::uint32_t m_interligne;                   // extra gap between two lines when the text wraps, font pixels
  Caractere* m_caracteres[NOMBRE_CODES_TEXTE];  // indexed by character code; null = no glyph
  GLuint m_texture;                             // the font picture; 0 = no texture

 private:
  // Overlay width of texte used to centre it: letters count with their lower-case glyph, spaces
  // with half the width of A; signs and characters without a glyph count nothing.
  float LargeurCentrage(const std::string& texte, float echelle) const;
  // Pen advance of a space, overlay units: half the width of A (integer pixels) times echelle.
  float LargeurEspace(float echelle) const;
  void CreerGlyphes();
};

#endif
