// Rotation quaternion (w, x, y, z) for the orientations of the ball, the camera and the pickups.
#ifndef VIRELUNE_QUATERNION_H
#define VIRELUNE_QUATERNION_H

#include "vecteur3D.h"

constexpr double PI = 3.14159265358979323846;
// A quarter turn: in degrees for the camera's turns, in single-precision radians for the arcs, the
// fly-over's opening swing and the pulse of the exits' stars.
constexpr float QUART_DE_TOUR_DEGRES = 90.0f;
constexpr float QUART_DE_TOUR_RADIANS = static_cast<float>(PI / 2);

class Quaternion {
 public:
  Vecteur3D* m_axe;  // owned; written by GetAxe
  float m_pi;        // pi as a float
  float m_w;
  float m_x;
  float m_y;
  float m_z;

  // (0, 0, 0, 0): not a rotation until a value is set.
  Quaternion();
  Quaternion(float w, float x, float y, float z);
  ~Quaternion();
  // A quaternion owns its axis vector: copies would share it.
  Quaternion(const Quaternion&) = delete;
  Quaternion& operator=(const Quaternion&) = delete;

  void Set(float w, float x, float y, float z);
  void SetW(float w);
  void SetX(float x);
  void SetY(float y);
  void SetZ(float z);
  void SetXYZ(float x, float y, float z);
  float GetW() const;
  float GetX() const;
  float GetY() const;
  float GetZ() const;

  void Plus(const Quaternion* q);
  void Moins(const Quaternion* q);
  // receiver = q * receiver (q on the left, Hamilton product), then normalised.
  void Mult(const Quaternion* q);
  float GetNorme() const;  // squared norm
  float GetMagnitude() const;
  void Echelle(float k);
  void Conjugue();
  void Inverse();
  void Unite();
  // Rotation of a degrees about X, then b about Y, then c about Z.
  void EulerToQuat(float a, float b, float c);
  void RotationDuVecteur(Vecteur3D* v) const;
  // Degrees, 0 to 360; w is clamped to [-1, 1] so float error never gives NaN.
  float GetAngle() const;
  // Unit rotation axis; (0, 0, 1) when there is no rotation (zero vector part).
  Vecteur3D* GetAxe();
  void Print() const;
};

#endif
