// Test support: the vertices a drawing sends to GL, captured in feedback mode and brought back to world units.
#ifndef VIRELUNE_TESTS_OBJETS_CAPTURE_H
#define VIRELUNE_TESTS_OBJETS_CAPTURE_H

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "capture_gl.h"
#include "vecteur3D.h"

// Helpers of the level objects' tests, kept apart from the other test helpers.
namespace objets {

// The region of the world a capture sees: a cube of half side demiCote around centre.
// Everything drawn must lie inside it, or GL clips it away.
struct Cube {
  Vecteur3D centre;
  float demiCote;
};

// The objects' frame: the modelview matrix maps the cube onto GL's clip cube under an identity projection,
// vertices back in world units. Faces are culled or not as GL stands.
CadreCapture CadreObjet(const Cube& cube);

// The normal of every vertex drawn in the cube, as the drawing set it (not normalised), read back through
// lighting: three coloured directional lights along +x, +y, +z then along -x, -y, -z.
std::vector<Vecteur3D> CapturerNormales(const Cube& cube, const std::function<void()>& dessin);

// Mean of the vertex positions of a polygon list (e.g. the two triangles of a quad).
Vecteur3D Centre(const std::vector<SommetCapture>& sommets);

// v turned by degres about the world axis 0 (x), 1 (y) or 2 (z), right-handed as glRotate turns.
Vecteur3D Tourne(const Vecteur3D& v, int axe, double degres);
Vecteur3D Plus(const Vecteur3D& a, const Vecteur3D& b);
Vecteur3D Fois(const Vecteur3D& v, float k);

// One of the six gravities of a level, and where a model drawn with its down axis along -z must send its
// x, y and z axes once turned to that gravity.
struct PesenteurEtBase {
  const char* nom;
  Vecteur3D pesenteur;
  Vecteur3D x, y, z;
};
extern const PesenteurEtBase PESENTEURS_ET_BASES[6];
// v written in the turned axes of the base.
Vecteur3D DansBase(const PesenteurEtBase& base, const Vecteur3D& v);

// Success when every component of obtenu is within tolerance of attendu.
::testing::AssertionResult Proche(const Vecteur3D& obtenu, const Vecteur3D& attendu, float tolerance = 1e-5f);

}  // namespace objets

#endif
