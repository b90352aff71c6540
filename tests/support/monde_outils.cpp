// Test support for the world: feedback-mode capture of drawings, box faces found in it, working directory.
#include "monde_outils.h"

#include <gtest/gtest.h>
#include <GL/gl.h>
#include <GL/glu.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "boite.h"

namespace {

// Floats per vertex in GL_3D_COLOR_TEXTURE feedback, RGBA mode: x y z, r g b a, s t r q.
const int FLOTTANTS_PAR_SOMMET = 11;
const int TAILLE_RETOUR = 1 << 20;

// The matrices and viewport that turn object coordinates into the window coordinates of feedback.
struct Transformation {
  GLdouble modele[16];
  GLdouble projection[16];
  GLint vue[4];

  Transformation() {
    glGetDoublev(GL_MODELVIEW_MATRIX, modele);
    glGetDoublev(GL_PROJECTION_MATRIX, projection);
    glGetIntegerv(GL_VIEWPORT, vue);
  }

  SommetRendu VersObjet(const GLfloat* donnees) const {
    SommetRendu sommet{0, 0, 0, donnees[7], donnees[8]};
    gluUnProject(donnees[0], donnees[1], donnees[2], modele, projection, vue, &sommet.x, &sommet.y, &sommet.z);
    return sommet;
  }
};

// Nearest multiple of 0.5: box faces lie half a cell from whole-numbered centres.
double AuDemi(double valeur) { return std::round(valeur * 2.0) / 2.0; }

}  // namespace

void PolygoneRendu::Normale(double* nx, double* ny, double* nz) const {
  *nx = *ny = *nz = 0.0;
  for (size_t i = 0; i < sommets.size(); ++i) {
    const SommetRendu& a = sommets[i];
    const SommetRendu& b = sommets[(i + 1) % sommets.size()];
    *nx += (a.y - b.y) * (a.z + b.z);
    *ny += (a.z - b.z) * (a.x + b.x);
    *nz += (a.x - b.x) * (a.y + b.y);
  }
}

void ProjectionCube(double minimum, double maximum) {
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glOrtho(minimum, maximum, minimum, maximum, -maximum, -minimum);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
}

std::vector<PolygoneRendu> CapturerPolygones(const std::function<void()>& dessin) {
  static GLfloat tampon[TAILLE_RETOUR];
  const Transformation transformation;
  glFeedbackBuffer(TAILLE_RETOUR, GL_3D_COLOR_TEXTURE, tampon);
  glRenderMode(GL_FEEDBACK);
  dessin();
  const GLint rendus = glRenderMode(GL_RENDER);
  std::vector<PolygoneRendu> polygones;
  EXPECT_GE(rendus, 0) << "feedback buffer too small";
  for (GLint i = 0; i < rendus;) {
    const GLint jeton = static_cast<GLint>(tampon[i++]);
    if (jeton != GL_POLYGON_TOKEN) {
      ADD_FAILURE() << "unexpected feedback token " << jeton;
      break;
    }
    const GLint nombre = static_cast<GLint>(tampon[i++]);
    PolygoneRendu polygone;
    for (GLint s = 0; s < nombre && i + FLOTTANTS_PAR_SOMMET <= rendus; ++s, i += FLOTTANTS_PAR_SOMMET) {
      polygone.sommets.push_back(transformation.VersObjet(&tampon[i]));
    }
    polygones.push_back(polygone);
  }
  return polygones;
}

FacesDessinees FacesDeBoites(const std::vector<PolygoneRendu>& polygones) {
  FacesDessinees faces;
  for (const PolygoneRendu& polygone : polygones) {
    double n[3];
    polygone.Normale(&n[0], &n[1], &n[2]);
    // The polygon's own axis is that of its normal; the box lies behind its outer side.
    int axe = 0;
    for (int a = 1; a < 3; ++a) {
      if (std::fabs(n[a]) > std::fabs(n[axe])) axe = a;
    }
    const bool plus = n[axe] > 0;
    double minimum[3] = {1e9, 1e9, 1e9}, maximum[3] = {-1e9, -1e9, -1e9};
    for (const SommetRendu& sommet : polygone.sommets) {
      const double c[3] = {sommet.x, sommet.y, sommet.z};
      for (int a = 0; a < 3; ++a) {
        minimum[a] = std::min(minimum[a], c[a]);
        maximum[a] = std::max(maximum[a], c[a]);
      }
    }
    int cellule[3];
    for (int a = 0; a < 3; ++a) cellule[a] = static_cast<int>(std::lround(AuDemi((minimum[a] + maximum[a]) / 2.0)));
    cellule[axe] = static_cast<int>(std::lround(AuDemi(minimum[axe]) + (plus ? -0.5 : 0.5)));
    static const unsigned char FACES_MOINS[3] = {FACE_X_MOINS, FACE_Y_MOINS, FACE_Z_MOINS};
    static const unsigned char FACES_PLUS[3] = {FACE_X_PLUS, FACE_Y_PLUS, FACE_Z_PLUS};
    const unsigned char face = plus ? FACES_PLUS[axe] : FACES_MOINS[axe];
    faces[std::make_tuple(cellule[0], cellule[1], cellule[2], face)] +=
        std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]) / 2.0;
  }
  return faces;
}

