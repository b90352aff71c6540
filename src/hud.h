// Head-up display along the bottom of the screen: key icons, six-digit counter and time bar.
#ifndef VIRELUNE_HUD_H
#define VIRELUNE_HUD_H

#include "entetes_gl.h"

// Draws in the 640 x 480 overlay space; holds only the last values the engine gave it.
class Hud {
 public:
  Hud();

  // prises keys collected out of total keys in the level: total icons, the first prises lit.
  void SetCles(int prises, int total);
  // Value shown by the counter (the engine gives its frames per second).
  void SetScore(int score);
  // Remaining time as a fraction: 1 = full time, 0 = none.
  void Maj(float tempsRestant);

  // Draws icons, counter and bar over the picture, restoring the matrices afterwards.
  void Affiche() const;
  // Key icon number rang (0 = leftmost), lit when prise, faded otherwise.
  void AfficheCle(int rang, bool prise) const;
  // The last six decimal digits of n with leading zeros; negative values show 000000.
  void AfficheNombre(int n) const;
  // Digit chiffre (0 ... 9) at counter position (0 = leftmost).
  void AfficheChiffre(int position, int chiffre) const;
  // Time bar for the fraction f of the time left (below 0 counts as 0).
  void AfficheTemps(float f) const;

  GLuint m_textureCle;       // collected key; 0 = no texture
  GLuint m_textureCleVide;   // missing key; 0 = no texture
  GLuint m_textureChiffres;  // digits 0 ... 9 side by side; 0 = no texture
  GLuint m_textureBarre;     // the time bar; 0 = no texture
  int m_score;
  float m_tempsRestant;  // fraction, 1 = full time
  int m_nombreCles;      // icons drawn
  int m_clesPrises;      // icons drawn lit
};

#endif
