// A spike trap set into the floor of a cell: two-frame spikes that rise and sink without end.
#ifndef VIRELUNE_PIEGE_H
#define VIRELUNE_PIEGE_H

#include <SDL.h>

#include "modeleMD2.h"
#include "vecteur3D.h"

class Piege {
 public:
  ModeleMD2 m_modele;       // frames 0 and 1 are the two ends of the spikes' travel
  Vecteur3D* m_position;    // owned; centre of the trap's cell, world coordinates
  Vecteur3D* m_pesenteur;   // owned; gravity on the trap's face, a unit axis vector
  float m_progression;      // 0 (frame 0) to 100 (frame 1)
  int m_sens;               // +1 rising, -1 falling
  float m_decalage;         // cells along gravity from the cell centre, negated: -0.5 = on the floor
  Uint32 m_tempsPrecedent;  // milliseconds, time of the last update
  Uint32 m_duree;           // milliseconds between the last two updates

  Piege();
  ~Piege();
  Piege(const Piege&) = delete;
  Piege& operator=(const Piege&) = delete;

  void SetPosition(const Vecteur3D* position);
  void SetPesenteur(const Vecteur3D* pesenteur);
  Vecteur3D* GetPosition() const;
  Vecteur3D* GetPesenteur() const;
  // Records the time since the last update (temps in milliseconds).
  void Maj(unsigned int temps);
  // Moves the spikes on by the last update's duration and draws them, two-sided.
  void Affiche();
  // Progression after m_duree more milliseconds, turning back at 0 and 100.
  void AvancePointes();
};

#endif
