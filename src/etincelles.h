// The burst of star sprites shown for half a second when the ball picks up a key.
#ifndef VIRELUNE_ETINCELLES_H
#define VIRELUNE_ETINCELLES_H

#include <SDL.h>

#include "entetes_gl.h"
#include "quaternion.h"
#include "vecteur3D.h"

class Etincelles {
 public:
  Vecteur3D* m_position;      // owned; centre of the effect, the ball's position
  Vecteur3D* m_pesenteur;     // owned; the ball's gravity when the effect was lit
  GLuint m_texture;           // star sprite, 0 = no texture
  Quaternion* m_orientation;  // owned; the camera's orientation, set before every drawing
  float m_taille;             // half side of each quad, cells
  float m_decalage;           // cells along m_pesenteur, negated, of the point the sprites turn about
  float m_alpha;
  Uint32 m_duree;   // lifetime, milliseconds; 0 until the first Allume
  Uint32 m_ecoule;  // milliseconds since lighting
  Uint32 m_debut;   // tick count at lighting, milliseconds
  bool m_actif;     // the effect is showing

  Etincelles();
  virtual ~Etincelles();
  Etincelles(const Etincelles&) = delete;
  Etincelles& operator=(const Etincelles&) = delete;

  // Starts (or restarts) the 500 ms effect at the given place, gravity and tick count.
  void Allume(const Vecteur3D* position, const Vecteur3D* pesenteur, unsigned int ticks);
  void SetPosition(const Vecteur3D* position);
  void SetQuaternion(const Quaternion* orientation);
  // Grows, raises against the gravity and fades the sprites for the tick count (milliseconds).
  void Maj(unsigned int ticks, const Vecteur3D* pesenteur);
  // Four additive star quads between the ball and the eye, facing the eye; nothing unless active.
  // Conjugates m_orientation, so the orientation must be set again before the next drawing.
  void Affiche();
};

#endif
