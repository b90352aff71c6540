// An exit of the level: a ring of glowing star sprites, slow and white while closed, fast and pulsing once open.
#ifndef VIRELUNE_SORTIE_H
#define VIRELUNE_SORTIE_H

#include <string>

#include "entetes_gl.h"
#include "quaternion.h"
#include "vecteur3D.h"

// Texture of a BMP star atlas, uploaded as 24-bit BGR without flipping (the picture's top row at t = 0)
// and shared by every exit: made once per file, 0 when the file cannot be read.
GLuint TextureEtoiles(const std::string& chemin);

class Sortie {
 public:
  Quaternion* m_orientation;  // owned; the camera's orientation, set before every drawing
  Vecteur3D* m_position;      // owned; centre of the exit's cell, world coordinates
  Vecteur3D* m_pesenteur;     // owned; gravity on the exit's face, a unit axis vector
  bool m_actif;
  bool m_ouverte;
  GLuint m_texture;  // star atlas: s 0-0.5 open star, 0.5-1 closed star, t 0-0.5; 0 = no texture

  Sortie();
  ~Sortie();
  Sortie(const Sortie&) = delete;
  Sortie& operator=(const Sortie&) = delete;

  void SetPosition(const Vecteur3D* position);
  void SetPesenteur(const Vecteur3D* pesenteur);
  void SetQuaternion(const Quaternion* orientation);
  void Ouvrir();
  bool EstOuverte() const;
  bool EstActive() const;
  // The animation clock, milliseconds.
  unsigned int GetTemps() const;
  // Draws the ring with additive blending, cancelling the camera's turn by conjugating m_orientation
  // (so the orientation must be set again before the next drawing). The caller pushes and pops the matrix.
  void Affiche();

 private:
  void AffichePetales(bool ouverte) const;
};

#endif
