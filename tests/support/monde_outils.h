// Test support for the world: what a drawing sends to GL, read back in feedback mode, and a working directory.
#ifndef VIRELUNE_TESTS_MONDE_OUTILS_H
#define VIRELUNE_TESTS_MONDE_OUTILS_H

#include <map>
#include <tuple>
#include <vector>

#include "capture_gl.h"

// The world's frame: an orthographic view along -Z that holds the whole cube [minimum, maximum] on every
// axis, vertices back in world units. Faces are culled or not as GL stands; anything else than polygons
// fails the test.
CadreCapture CadreCube(double minimum, double maximum);

// Box face drawn: (cell x, y, z, face bit) -> area drawn on it, in square world units. Each polygon
// is put on the box whose outer side it faces, found from its winding.
using FacesDessinees = std::map<std::tuple<int, int, int, unsigned char>, double>;
FacesDessinees FacesDeBoites(const std::vector<PolygoneCapture>& polygones);

#include "dossier_courant.h"

#endif
