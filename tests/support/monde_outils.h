// Test support for the world: what a drawing sends to GL, read back in feedback mode, and a working directory.
#ifndef VIRELUNE_TESTS_MONDE_OUTILS_H
#define VIRELUNE_TESTS_MONDE_OUTILS_H

#include <functional>
#include <map>
#include <tuple>
#include <vector>

#include "capture_gl.h"

// Sets an orthographic view along -Z that holds the whole cube [minimum, maximum] on every axis.
void ProjectionCube(double minimum, double maximum);

// Runs dessin in feedback mode with the current matrices and returns the polygons it drew, vertices
// back in object coordinates; faces are culled or not as GL stands. Fails the test when the feedback
// buffer overflows or when the drawing sends anything else than polygons.
std::vector<PolygoneCapture> CapturerPolygones(const std::function<void()>& dessin);

// Box face drawn: (cell x, y, z, face bit) -> area drawn on it, in square world units. Each polygon
// is put on the box whose outer side it faces, found from its winding.
using FacesDessinees = std::map<std::tuple<int, int, int, unsigned char>, double>;
FacesDessinees FacesDeBoites(const std::vector<PolygoneCapture>& polygones);

#include "dossier_courant.h"

#endif
