// Drawing helpers shared by the key, the diamond, the trap, the exit and the sparks.
#include "dessinobjets.h"

#include "entetes_gl.h"

#include <cmath>

namespace {

// One shadow square: the gravity axis (0 = x, 1 = y, 2 = z) and sign, then the four corners in drawing
// order as signs of the half side on the two other axes (the gravity axis entry is unused).
struct CarreOmbre {
  int axe;
  float signe;
  float coins[4][3];
};

const CarreOmbre CARRES_OMBRE[] = {
    {2, -1.0f, {{-1, 1, 0}, {-1, -1, 0}, {1, -1, 0}, {1, 1, 0}}},
    {2, 1.0f, {{-1, 1, 0}, {1, 1, 0}, {1, -1, 0}, {-1, -1, 0}}},
    {0, -1.0f, {{0, -1, -1}, {0, 1, -1}, {0, 1, 1}, {0, -1, 1}}},
    {0, 1.0f, {{0, -1, -1}, {0, -1, 1}, {0, 1, 1}, {0, 1, -1}}},
    {1, -1.0f, {{-1, 0, -1}, {-1, 0, 1}, {1, 0, 1}, {1, 0, -1}}},
    {1, 1.0f, {{-1, 0, -1}, {1, 0, -1}, {1, 0, 1}, {-1, 0, 1}}},
};

// Texture coordinates of the four corners, in drawing order.
const float COORD_OMBRE[4][2] = {{0, 1}, {0, 0}, {1, 0}, {1, 1}};

float Composante(const Vecteur3D* v, int axe) { return axe == 0 ? v->x : (axe == 1 ? v->y : v->z); }

// The square for the gravity, or nullptr when the gravity is not exactly a unit axis vector.
const CarreOmbre* CarrePour(const Vecteur3D* pesenteur) {
  for (const CarreOmbre& carre : CARRES_OMBRE) {
    const bool surAxe = Composante(pesenteur, carre.axe) == carre.signe &&
                        Composante(pesenteur, (carre.axe + 1) % 3) == 0.0f &&
                        Composante(pesenteur, (carre.axe + 2) % 3) == 0.0f;
    if (surAxe) return &carre;
  }
  return nullptr;
}

}  // namespace

void TranslateDecale(const Vecteur3D* position, double k, const Vecteur3D* direction) {
  glTranslated(position->x + k * direction->x, position->y + k * direction->y, position->z + k * direction->z);
}

void TourneVersPesenteur(const Vecteur3D* pesenteur) {
  if (pesenteur->z == 0.0f) {
    // A zero gravity has no axis to turn about: the model stays as it is.
    if (pesenteur->x != 0.0f || pesenteur->y != 0.0f) glRotatef(90.0f, pesenteur->y, -pesenteur->x, 0.0f);
  } else if (pesenteur->z == 1.0f) {
    glRotatef(180.0f, 0.0f, 1.0f, 0.0f);
  }
}

void TourneQuaternion(Quaternion* orientation) {
  const float angle = orientation->GetAngle();
  const Vecteur3D* axe = orientation->GetAxe();
  glRotatef(angle, axe->x, axe->y, axe->z);
}

double DegresTournes(Uint32 ms, double msParDegre) { return std::fmod(ms / msParDegre, 360.0); }

void DessineOmbre(const Vecteur3D* pesenteur, float demiCote, float distance) {
  const CarreOmbre* carre = CarrePour(pesenteur);
  if (carre == nullptr) return;
  // Lit as a floor facing the viewer, whatever normal the last drawing left behind.
  glNormal3f(-pesenteur->x, -pesenteur->y, -pesenteur->z);
  glBegin(GL_QUADS);
  for (int i = 0; i < 4; ++i) {
    float coin[3];
    for (int k = 0; k < 3; ++k) {
      coin[k] = k == carre->axe ? distance * carre->signe : demiCote * carre->coins[i][k];
    }
    glTexCoord2fv(COORD_OMBRE[i]);
    glVertex3fv(coin);
  }
  glEnd();
}
