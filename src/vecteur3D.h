// Three-float vector for positions, directions and gravity, worked on in place.
#ifndef VIRELUNE_VECTEUR3D_H
#define VIRELUNE_VECTEUR3D_H

// The cross product a x b, for any vector type built from its x, y and z in that order: the game's
// vectors and the level solver's cells and axes.
template <typename V>
V ProduitVectoriel(const V& a, const V& b) {
  return V{a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

class Vecteur3D {
 public:
  float x;
  float y;
  float z;

  Vecteur3D();
  Vecteur3D(float x, float y, float z);

  void Set(float x, float y, float z);
  void Comme(const Vecteur3D* v);
  void Ajoute(const Vecteur3D* v);
  void Multiplie(float k);
  void Multiplie(float a, float b, float c);
  // Exact float equality, component by component: positions at rest are whole numbers.
  bool EstIdentique(const Vecteur3D* v) const;
  void Printf() const;
  // Twice the cross product (b - a) x (c - a), not normalised; does not read the receiver.
  Vecteur3D* CalcNormale(Vecteur3D a, Vecteur3D b, Vecteur3D c) const;
};

#endif
