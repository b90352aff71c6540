// A key lying in a cell of the level: spins and bobs above its shadow until the ball collects it.
#ifndef VIRELUNE_CLE_H
#define VIRELUNE_CLE_H

#include <SDL.h>

#include "entetes_gl.h"
#include "modeleMD2.h"
#include "quaternion.h"
#include "vecteur3D.h"

class Cle {
 public:
  ModeleMD2 m_modele;
  bool m_actif;               // still to be collected
  Vecteur3D* m_position;      // owned; centre of the key's cell, world coordinates
  Vecteur3D* m_pesenteur;     // owned; gravity on the key's face, a unit axis vector
  float m_vitesseRotation;    // degrees per second
  float m_flottement;         // bob against gravity, cells
  float m_decalage;           // shift of the model toward the floor in the model's frame, cells
  float m_tailleOmbre;        // half side of the shadow square, cells
  GLuint m_textureOmbre;      // 0 = no texture
  Quaternion* m_orientation;  // owned; accumulated spin
  Quaternion* m_pasRotation;  // owned; spin of the last update
  Uint32 m_temps;             // milliseconds, time of the last update
  Uint32 m_tempsPrecedent;    // milliseconds, time of the update before
  Uint32 m_duree;             // milliseconds between the last two updates

  Cle();
  ~Cle();
  Cle(const Cle&) = delete;
  Cle& operator=(const Cle&) = delete;

  void SetPosition(const Vecteur3D* position);
  void SetPesenteur(const Vecteur3D* pesenteur);
  // The key's own vector, compared exactly with the ball's position to detect the pickup.
  Vecteur3D* GetPosition() const;
  bool EstActive() const;
  void Active();
  void Inactive();
  // Spins by the time since the last update and bobs with the absolute time temps (milliseconds).
  void Maj(unsigned int temps);
  // Shadow on the floor, then the model turned to the key's face.
  void Affiche();

 private:
  void AfficheOmbre() const;
};

#endif
