// The view that follows the ball, turns the world in quarter turns about it and flies round the level.
#ifndef VIRELUNE_CAMERA_H
#define VIRELUNE_CAMERA_H

#include <SDL.h>

#include "quaternion.h"
#include "vecteur3D.h"

// Turn codes of Tourne: yaw with the ball's turns, pitch with the changes of gravity and the tilts.
const int POURSUIVRE_ROTATION = 0;  // no new turn: carries the running one on
const int TOURNE_GAUCHE = 1;
const int TOURNE_DROITE = 2;
const int TANGAGE_MONTEE = 3;
const int TANGAGE_DESCENTE = 4;

// Speed of the camera's quarter turns and tilts, degrees per millisecond.
constexpr float VITESSE_ROTATION_CAMERA = 0.3f;

// The eye always stands behind the target along world -Y and above it along +Z, with +Z up; every
// rotation lives in m_quatCamera, applied to the world about the target.
class Camera {
 public:
  bool m_penchement;  // a downward tilt has been started
  bool m_penchee;     // the camera stands tilted down; written by the engine
  float m_recul;      // distance of the eye behind the target, cells
  float m_altitude;   // height of the eye above the target, cells
  Vecteur3D* m_oeil;
  Vecteur3D* m_cible;
  Quaternion* m_quatCamera;    // current orientation
  Quaternion* m_quatRotation;  // rotation applied to m_quatDepart during a turn or a fly-over
  float m_angle;               // degrees turned so far in the running quarter turn
  float m_angleCible;          // signed target angle of the running turn, degrees
  float m_vitesseRotation;     // degrees per millisecond
  float m_quatDepart[4];       // w, x, y, z of the orientation saved when a turn or a fly-over starts
  int m_lacet;                 // yaw sense of the running turn: -1, 0 (none) or +1
  int m_tangage;               // pitch sense of the running turn: -1, 0 (none) or +1
  int m_survol;                // fly-over: 0 none, 1 orbit, 2 opening swing, 3 return
  float m_angleSurvol;         // orbit angle, degrees, in [0, 360)
  float m_reculSurvol;         // extra distance from the orbit angle, cells
  float m_altitudeSurvol;      // extra height from the orbit angle, cells (negative below the target)
  float m_eloignementSurvol;   // extra distance of the opening swing, cells
  float m_phaseSurvol;         // phase of the opening swing, radians
  Uint32 m_temps;              // tick count of the latest Maj (of the making before it), milliseconds
  Uint32 m_debutRotation;      // tick count at which the running turn started
  Uint32 m_ecouleRotation;     // milliseconds since the running turn started
  Uint32 m_tempsSurvol;        // tick count of the previous fly-over step
  Uint32 m_ecouleSurvol;       // milliseconds since the previous fly-over step

  Camera();
  ~Camera();
  Camera(const Camera&) = delete;
  Camera& operator=(const Camera&) = delete;

  // One frame at the given tick count (milliseconds): carries on the turn, the fly-over and the tilt.
  void Maj(Uint32 ticks);
  // Multiplies the current GL matrix by the view.
  void Affiche();
  // Looks at the given point (cells) from behind and above it.
  void Regarde(float x, float y, float z);
  // Starts the turn of code psens by angle degrees; POURSUIVRE_ROTATION carries the running turn on.
  void Tourne(int psens, float angle);
  // Total distance of the eye behind the target, cells.
  float GetRecul() const;
  // Total height of the eye above the target, cells.
  float GetAltitude() const;
  bool EstEnRotation() const;
  // Non-zero while a fly-over runs, its return included.
  int EstEnSurvol() const;
  // Starts a fly-over (only when no turn runs, unless forced), or sends the running one back.
  void Survoler(bool force);
  // One step of the fly-over: true carries it on (starting it when none runs), false starts its return.
  void Survol(bool continuer);
  // true tilts the view down once; false tilts it back up if it stands tilted.
  void Pencher(bool versLeBas);
  Quaternion* GetQuatCamera() const;

  // m_quatDepart <- m_quatCamera, the orientation a turn or a fly-over starts from.
  void SauveDepart();
  // m_quatCamera <- m_quatDepart turned by m_quatRotation.
  void AppliqueRotation();
  // The opening swing and the return of the fly-over, one frame each.
  void OuvreSurvol();
  void RameneSurvol();
};

#endif
