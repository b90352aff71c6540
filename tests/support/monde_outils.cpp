// Test support for the world: feedback-mode capture of drawings, box faces found in it, working directory.
#include "monde_outils.h"

#include "entetes_gl.h"

#include <gtest/gtest.h>

#include <cmath>

#include "boite.h"

namespace {

// Nearest multiple of 0.5: box faces lie half a cell from whole-numbered centres.
double AuDemi(double valeur) { return std::round(valeur * 2.0) / 2.0; }

}  // namespace

CadreCapture CadreCube(double minimum, double maximum) {
  const auto poserVue = [minimum, maximum] {
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(minimum, maximum, minimum, maximum, -maximum, -minimum);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
  };
  return {poserVue, Repere::Objet, FacesCapturees::SelonEtat, true};
}

FacesDessinees FacesDeBoites(const std::vector<PolygoneCapture>& polygones) {
  FacesDessinees faces;
  for (const PolygoneCapture& polygone : polygones) {
    const Vecteur3D normale = NormaleDeFace(polygone);
    const double n[3] = {normale.x, normale.y, normale.z};
    // The polygon's own axis is that of its normal; the box lies behind its outer side.
    int axe = 0;
    for (int a = 1; a < 3; ++a) {
      if (std::fabs(n[a]) > std::fabs(n[axe])) axe = a;
    }
    const bool plus = n[axe] > 0;
    const Encadrement encadrement = EncadrementDe(polygone);
    const double minimum[3] = {encadrement.minimum.x, encadrement.minimum.y, encadrement.minimum.z};
    const double maximum[3] = {encadrement.maximum.x, encadrement.maximum.y, encadrement.maximum.z};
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
