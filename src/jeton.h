// A bonus diamond floating in a cell of the level, turning about the world z axis.
#ifndef VIRELUNE_JETON_H
#define VIRELUNE_JETON_H

#include "modeleMD2.h"
#include "vecteur3D.h"

class Diamant {
 public:
  ModeleMD2 m_modele;
  bool m_actif;
  Vecteur3D* m_position;   // owned; centre of the diamond's cell, world coordinates
  Vecteur3D* m_pesenteur;  // owned; gravity on the diamond's face
  float m_flottement;      // offset against gravity, cells
  float m_decalage;        // cells: base of m_flottement, negative = toward the floor

  Diamant();
  ~Diamant();
  Diamant(const Diamant&) = delete;
  Diamant& operator=(const Diamant&) = delete;

  void SetPosition(const Vecteur3D* position);
  void SetPesenteur(const Vecteur3D* pesenteur);
  bool EstActive() const;
  void Active();
  void Inactive();
  // Bob for the absolute time temps (milliseconds).
  void Maj(unsigned int temps);
  void Affiche() const;
};

#endif
