// Three-float vector operations.
#include "vecteur3D.h"

#include <cstdio>

// Component-wise arithmetic done in place on three floats; pointer arguments are read at once and
// so must not be null.
Vecteur3D::Vecteur3D() : x(0.0f), y(0.0f), z(0.0f) {}

Vecteur3D::Vecteur3D(float px, float py, float pz) : x(px), y(py), z(pz) {}

void Vecteur3D::Set(float px, float py, float pz) {
  x = px;
  y = py;
  z = pz;
}

void Vecteur3D::Comme(const Vecteur3D* v) { Set(v->x, v->y, v->z); }

void Vecteur3D::Ajoute(const Vecteur3D* v) {
  x += v->x;
  y += v->y;
  z += v->z;
}

void Vecteur3D::Multiplie(float k) { Multiplie(k, k, k); }

void Vecteur3D::Multiplie(float a, float b, float c) {
  x *= a;
  y *= b;
  z *= c;
}

bool Vecteur3D::EstIdentique(const Vecteur3D* v) const { return x == v->x && y == v->y && z == v->z; }

void Vecteur3D::Printf() const { printf("\tx: %f\ty: %f\tz:%f\n", x, y, z); }

// The result is allocated with new and the caller must delete it. For a = (0, 0, 0), b = (1, 0, 0)
// and c = (0, 1, 0) it is (0, 0, 2).
Vecteur3D* Vecteur3D::CalcNormale(Vecteur3D a, Vecteur3D b, Vecteur3D c) const {
  const Vecteur3D u(b.x - a.x, b.y - a.y, b.z - a.z);
  const Vecteur3D v(c.x - a.x, c.y - a.y, c.z - a.z);
  Vecteur3D* n = new Vecteur3D(ProduitVectoriel(u, v));
  n->Multiplie(2.0f);
  return n;
}
