// Quaternion arithmetic for rotations.
#include "quaternion.h"

#include <cmath>
#include <iostream>

namespace {}

Quaternion::Quaternion() : Quaternion(0.0f, 0.0f, 0.0f, 0.0f) {}

// Each quaternion allocates its own axis vector here, including the three temporaries of
// RotationDuVecteur, and the destructor frees it.
Quaternion::Quaternion(float w, float x, float y, float z)
    : m_axe(new Vecteur3D()), m_pi(static_cast<float>(PI)), m_w(w), m_x(x), m_y(y), m_z(z) {}

Quaternion::~Quaternion() { delete m_axe; }

void Quaternion::Set(float w, float x, float y, float z) {
  m_w = w;
  m_x = x;
  m_y = y;
  m_z = z;
}

void Quaternion::SetW(float w) { m_w = w; }
void Quaternion::SetX(float x) { m_x = x; }
void Quaternion::SetY(float y) { m_y = y; }
void Quaternion::SetZ(float z) { m_z = z; }

void Quaternion::SetXYZ(float x, float y, float z) {
  m_x = x;
  m_y = y;
  m_z = z;
}

float Quaternion::GetW() const { return m_w; }
float Quaternion::GetX() const { return m_x; }
float Quaternion::GetY() const { return m_y; }
float Quaternion::GetZ() const { return m_z; }

void Quaternion::Plus(const Quaternion* q) { Set(m_w + q->m_w, m_x + q->m_x, m_y + q->m_y, m_z + q->m_z); }

void Quaternion::Moins(const Quaternion* q) { Set(m_w - q->m_w, m_x - q->m_x, m_y - q->m_y, m_z - q->m_z); }

void Quaternion::Mult(const Quaternion* q) {
  // All four results are computed from the old components before Set overwrites them, which also
  // lets q be the receiver itself.
  const float w = q->m_w * m_w - q->m_x * m_x - q->m_y * m_y - q->m_z * m_z;
  const float x = q->m_w * m_x + q->m_x * m_w + q->m_y * m_z - q->m_z * m_y;
  const float y = q->m_w * m_y + q->m_y * m_w + q->m_z * m_x - q->m_x * m_z;
  const float z = q->m_w * m_z + q->m_z * m_w + q->m_x * m_y - q->m_y * m_x;
  Set(w, x, y, z);
  // Renormalising after each product keeps rounding errors from building up, but it also discards
  // any length the operands carried.
  Unite();
}

float Quaternion::GetNorme() const { return m_w * m_w + m_x * m_x + m_y * m_y + m_z * m_z; }

float Quaternion::GetMagnitude() const { return std::sqrt(GetNorme()); }

void Quaternion::Echelle(float k) { Set(m_w * k, m_x * k, m_y * k, m_z * k); }

void Quaternion::Conjugue() {
  // Sign flips, not subtractions: a zero component becomes -0.
  m_x = -m_x;
  m_y = -m_y;
  m_z = -m_z;
}

// The conjugate has the same norm, so GetNorme may run after it. Dividing by the squared norm also
// inverts the length: (0, 0, 0, 2) becomes (0, 0, 0, -0.5).
void Quaternion::Inverse() {
  Conjugue();
  Echelle(1.0f / GetNorme());
}

// The magnitude must not be zero: an all-zero quaternion becomes NaN in every component.
void Quaternion::Unite() { Echelle(1.0f / GetMagnitude()); }

void Quaternion::EulerToQuat(float a, float b, float c) {
  // A quaternion stores half the turn: a = 90 with b = c = 0 gives ha = pi/4 and about (0.707,
  // 0.707, 0, 0).
  const double ha = (a / 180.0 * m_pi) / 2.0;
  const double hb = (b / 180.0 * m_pi) / 2.0;
  const double hc = (c / 180.0 * m_pi) / 2.0;
  const double ca = std::cos(ha), sa = std::sin(ha);
  const double cb = std::cos(hb), sb = std::sin(hb);
  const double cc = std::cos(hc), sc = std::sin(hc);
  Set(static_cast<float>(ca * cb * cc + sa * sb * sc), static_cast<float>(sa * cb * cc - ca * sb * sc),
      static_cast<float>(ca * sb * cc + sa * cb * sc), static_cast<float>(ca * cb * sc - sa * sb * cc));
  Unite();
}

void Quaternion::RotationDuVecteur(Vecteur3D* v) const {
  Quaternion p(0.0f, v->x, v->y, v->z);
  Quaternion q(m_w, m_x, m_y, m_z);
  Quaternion r(m_w, m_x, m_y, m_z);
  r.Inverse();
  // Mult puts its argument on the left, so q ends as inverse * v * quaternion: a quaternion of 90
  // degrees about Z takes (1, 0, 0) to (0, -1, 0). Since Mult normalises, v comes back with length
  // 1.
  q.Mult(&p);
  q.Mult(&r);
  v->Set(q.m_x, q.m_y, q.m_z);
}

float Quaternion::GetAngle() const {
  const double w = std::fmax(-1.0, std::fmin(1.0, static_cast<double>(m_w)));
  return static_cast<float>(std::acos(w) * 2.0 * 180.0 / m_pi);
}

// The result points to the quaternion's own vector: callers must not delete it, and the next call
// overwrites it.
Vecteur3D* Quaternion::GetAxe() {
  const float n = std::sqrt(m_x * m_x + m_y * m_y + m_z * m_z);
  if (n == 0.0f) {
    m_axe->Set(0.0f, 0.0f, 1.0f);
  } else {
    m_axe->Set(m_x / n, m_y / n, m_z / n);
  }
  return m_axe;
}

void Quaternion::Print() const {
  std::cout << "Quaternion is " << m_x << " " << m_y << " " << m_z << " w is " << m_w << std::endl;
}
