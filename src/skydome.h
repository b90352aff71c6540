// The sky dome: a large textured box around the level, seen from the inside.
#ifndef VIRELUNE_SKYDOME_H
#define VIRELUNE_SKYDOME_H

// Spans x and y from -100 to 300 and z from 80 (floor) to 120 (ceiling), world coordinates.
class SkyDome {
 public:
  // GL textures of the six faces, 0 = untextured (picture missing).
  unsigned int m_textureDessus;    // ceiling z = 120
  unsigned int m_textureGauche;    // wall x = 300
  unsigned int m_textureDroite;    // wall x = -100
  unsigned int m_textureDevant;    // wall y = -100
  unsigned int m_textureDerriere;  // wall y = 300
  unsigned int m_textureSol;       // floor z = 80

  static const int NOMBRE_IMAGES = 6;

  // Loads the six pictures; needs the GL context.
  SkyDome();

  // The texture of picture indice (0 to NOMBRE_IMAGES - 1, in loading order), loaded once for the whole run:
  // loading them one by one ahead spreads the sky's decoding over several steps. 0 for an unknown indice or
  // a missing picture.
  static unsigned int ChargerImage(int indice);

  // Draws the six faces unlit, wound counter-clockwise seen from inside so that only the inside shows.
  // Leaves lighting on and the left wall's texture bound.
  void Affiche() const;
};

#endif
