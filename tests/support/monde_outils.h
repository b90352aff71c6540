// Test support for the world: what a drawing sends to GL, read back in feedback mode, and a working directory.
#ifndef VIRELUNE_TESTS_MONDE_OUTILS_H
#define VIRELUNE_TESTS_MONDE_OUTILS_H

#include <functional>
#include <map>
#include <string>
#include <tuple>
#include <vector>

// A vertex that reached the rasteriser, back in object coordinates, with its texture coordinates.
struct SommetRendu {
  double x, y, z;
  double s, t;
};

// A polygon that reached the rasteriser (GL may split a quad into triangles), vertices in their order.
struct PolygoneRendu {
  std::vector<SommetRendu> sommets;
  // Newell normal of the polygon, its length twice the area: it points out of the counter-clockwise side.
  void Normale(double* nx, double* ny, double* nz) const;
};

// Sets an orthographic view along -Z that holds the whole cube [minimum, maximum] on every axis.
void ProjectionCube(double minimum, double maximum);

// Runs dessin in feedback mode with the current matrices and returns what it drew; fails the test
// when the feedback buffer overflows.
std::vector<PolygoneRendu> CapturerPolygones(const std::function<void()>& dessin);

// Box face drawn: (cell x, y, z, face bit) -> area drawn on it, in square world units. Each polygon
// is put on the box whose outer side it faces, found from its winding.
using FacesDessinees = std::map<std::tuple<int, int, int, unsigned char>, double>;
FacesDessinees FacesDeBoites(const std::vector<PolygoneRendu>& polygones);


#include "dossier_courant.h"

#endif
