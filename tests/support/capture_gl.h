// Test support: what a drawing sends to OpenGL, captured in feedback mode and read back as polygons.
#ifndef VIRELUNE_TESTS_CAPTURE_GL_H
#define VIRELUNE_TESTS_CAPTURE_GL_H

#include <functional>
#include <vector>

#include "entetes_gl.h"
#include "vecteur3D.h"

// One vertex as the feedback hands it on (GL_3D_COLOR_TEXTURE, RGBA mode).
struct SommetCapture {
  Vecteur3D position;  // in the units the capture was asked for, see Repere
  float couleur[4];    // RGBA, 0 to 1, after lighting when lighting is on
  float texture[4];    // s, t, r, q, after the texture matrix
};

// One polygon as GL handed it on, vertices in their order: GL may hand a quad on as two triangles.
using PolygoneCapture = std::vector<SommetCapture>;

// The units of the captured positions.
enum class Repere {
  // Window coordinates: pixels from the viewport's bottom left corner, depth 0 (near) to 1 (far).
  Fenetre,
  // The drawing's object coordinates: window coordinates taken back through the modelview, the
  // projection and the viewport in place when the capture starts.
  Objet,
};

// The faces a capture sees.
enum class FacesCapturees {
  SelonEtat,       // as GL_CULL_FACE and glCullFace stand when the capture starts
  AvantSeulement,  // back faces culled during the capture; the culling state is put back after it
};

struct CaptureGL {
  std::vector<PolygoneCapture> polygones;  // in drawing order
  // The token of everything else drawn, in order: points, lines, bitmaps, pixel rectangles, pass-through markers.
  std::vector<GLint> autresJetons;
};

// How a capture frames a drawing: the view it sees, the units it reads back and what it keeps.
struct CadreCapture {
  // Puts the matrices and the viewport in place before the drawing; empty: as GL stands. The viewport is
  // put back after the capture; the matrices stay as it leaves them.
  std::function<void()> poserVue;
  Repere repere;
  FacesCapturees faces;
  bool polygonesSeulement = false;  // true: anything else drawn (point, line, bitmap...) fails the test
};

// Runs dessin in GL feedback mode inside cadre, so nothing reaches the frame, and reads back what it sent.
// When the drawing overflows the feedback buffer (2^20 floats, some 95 000 vertices), the test fails and
// the capture is empty: the drawing is not run again with a larger buffer, as some drawings move their
// animation on each time they are run.
CaptureGL CapturerGL(const CadreCapture& cadre, const std::function<void()>& dessin);

// All the vertices of the captured polygons, in order.
std::vector<SommetCapture> SommetsDe(const CaptureGL& capture);

// Newell normal of a polygon: it points out of the side from which the vertices turn counter-clockwise and
// its length is twice the polygon's area (for a triangle, (b - a) x (c - a)). Zero for fewer than three vertices.
Vecteur3D NormaleDeFace(const PolygoneCapture& polygone);

// The smallest and largest position of a set of vertices, axis by axis.
struct Encadrement {
  Vecteur3D minimum, maximum;
};
// Empty sets give minimum +infinity and maximum -infinity.
Encadrement EncadrementDe(const std::vector<SommetCapture>& sommets);

#endif
