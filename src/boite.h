// One box of the level: a textured unit cube that can draw any subset of its six faces.
#ifndef VIRELUNE_BOITE_H
#define VIRELUNE_BOITE_H

#include "vecteur3D.h"

// Bits of the face mask handed to Boite::Affiche (bits 6 and 7 are ignored).
const unsigned char FACE_Z_MOINS = 0x01;  // z = centre - hz, normal (0, 0, -1)
const unsigned char FACE_Z_PLUS = 0x02;   // z = centre + hz, normal (0, 0, 1)
const unsigned char FACE_Y_PLUS = 0x04;   // y = centre + hy, normal (0, 1, 0)
const unsigned char FACE_X_MOINS = 0x08;  // x = centre - hx, normal (-1, 0, 0)
const unsigned char FACE_X_PLUS = 0x10;   // x = centre + hx, normal (1, 0, 0)
const unsigned char FACE_Y_MOINS = 0x20;  // y = centre - hy, normal (0, -1, 0)

class Boite {
 public:
  Vecteur3D* m_position;   // owned; the box's cell in world coordinates (whole numbers)
  float m_tailleX;         // extent along X, world units (1 = one cell)
  float m_tailleZ;         // extent along Z, world units
  float m_tailleY;         // extent along Y, world units
  unsigned int m_texture;  // GL texture of every face, 0 = untextured

  // At (0, 0, 0), one cell wide on every axis.
  explicit Boite(unsigned int texture);
  ~Boite();
  // A box owns its position vector: copies would share it.
  Boite(const Boite&) = delete;
  Boite& operator=(const Boite&) = delete;

  // Moves the box to the cell (x, y, z), world coordinates.
  void SetPosition(int x, int y, int z);
  // Draws the faces whose bit is set in faces, each wound counter-clockwise seen from outside so that
  // back-face culling keeps the outer side. When cachee is true nothing is bound and nothing is drawn.
  void Affiche(bool cachee, unsigned char faces) const;
};

#endif
