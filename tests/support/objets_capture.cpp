// Test support: GL feedback capture of positions, colours, texture coordinates and normals.
#include "objets_capture.h"

#include "entetes_gl.h"

#include <cmath>

namespace objets {

namespace {

// The translation is issued last, so it acts on vertices first. With centre x = 5 and demiCote =
// 2, a vertex at x = 7 becomes (7 - 5) / 2 = 1, the edge of the clip cube. demiCote must not be
// zero.
void PoserCadre(const Cube& cube) {
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  glScalef(1.0f / cube.demiCote, 1.0f / cube.demiCote, 1.0f / cube.demiCote);
  glTranslatef(-cube.centre.x, -cube.centre.y, -cube.centre.z);
}

// Lights 0 to 2 along sign x the three axes, each lighting one colour channel with the diffuse term only,
// so that channel k of a vertex's colour is max(0, sign x n_k). The frame's modelview scales normals by
// demiCote (the inverse transpose of its 1 / demiCote scale): the lights are dimmed by as much.
void LumieresAxes(float signe, float demiCote) {
  const float noir[4] = {0, 0, 0, 1};
  const float blanc[4] = {1, 1, 1, 1};
  glEnable(GL_LIGHTING);
  // Normals must keep the length the drawing gave them, as that length is what is being measured.
  glDisable(GL_NORMALIZE);
  // With colour material on, a glColor call in the drawing could replace the white diffuse
  // material and falsify the reading.
  glDisable(GL_COLOR_MATERIAL);
  glLightModelfv(GL_LIGHT_MODEL_AMBIENT, noir);
  glLightModeli(GL_LIGHT_MODEL_TWO_SIDE, GL_FALSE);
  glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT, noir);
  glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, noir);
  glMaterialfv(GL_FRONT_AND_BACK, GL_EMISSION, noir);
  glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, blanc);
  for (int k = 0; k < 3; ++k) {
    float direction[4] = {0, 0, 0, 0};
    float couleur[4] = {0, 0, 0, 1};
    // The fourth component stays 0, which makes the light directional: its effect does not depend
    // on where the vertex is.
    direction[k] = signe;
    // With demiCote = 4, a unit normal along z reaches the lighting with length 4, and 4 x 1/4
    // brings the channel back to 1.
    couleur[k] = 1.0f / demiCote;
    const GLenum lumiere = GL_LIGHT0 + k;
    glEnable(lumiere);
    glLightfv(lumiere, GL_AMBIENT, noir);
    glLightfv(lumiere, GL_SPECULAR, noir);
    glLightfv(lumiere, GL_DIFFUSE, couleur);
    // Set under an identity modelview: the directions are those of the world.
    glPushMatrix();
    glLoadIdentity();
    glLightfv(lumiere, GL_POSITION, direction);
    glPopMatrix();
  }
}

// Only the switches are undone; the material, the light model and the light colours keep what
// LumieresAxes set.
void EteindreLumieres() {
  for (int k = 0; k < 3; ++k) glDisable(GL_LIGHT0 + k);
  glDisable(GL_LIGHTING);
}

}  // namespace

CadreCapture CadreObjet(const Cube& cube) {
  // The cube is captured by value, so the returned frame does not depend on the caller's object
  // staying alive.
  return {[cube] { PoserCadre(cube); }, Repere::Objet, FacesCapturees::SelonEtat};
}

// A colour cannot be negative, so each pass shows only the components pointing towards its lights,
// and the difference restores the sign: -0.6 along x reads 0, then 0.6, giving -0.6. The drawing
// runs twice and must send the same vertices in the same order, because the passes are paired by
// index. Colours are clamped to 1, so components are faithful between -1 and 1.
std::vector<Vecteur3D> CapturerNormales(const Cube& cube, const std::function<void()>& dessin) {
  LumieresAxes(1.0f, cube.demiCote);
  const std::vector<SommetCapture> positifs = SommetsDe(CapturerGL(CadreObjet(cube), dessin));
  LumieresAxes(-1.0f, cube.demiCote);
  const std::vector<SommetCapture> negatifs = SommetsDe(CapturerGL(CadreObjet(cube), dessin));
  EteindreLumieres();
  std::vector<Vecteur3D> normales;
  for (size_t i = 0; i < positifs.size() && i < negatifs.size(); ++i) {
    normales.emplace_back(positifs[i].couleur[0] - negatifs[i].couleur[0],
                          positifs[i].couleur[1] - negatifs[i].couleur[1],
                          positifs[i].couleur[2] - negatifs[i].couleur[2]);
  }
  return normales;
}

Vecteur3D Centre(const std::vector<SommetCapture>& sommets) {
  Vecteur3D somme(0, 0, 0);
  for (const SommetCapture& s : sommets) somme.Ajoute(&s.position);
  // An empty list skips the division and gives the zero vector.
  if (!sommets.empty()) somme.Multiplie(1.0f / sommets.size());
  return somme;
}

// The sine signs are swapped for y, as a right-handed turn takes z towards x there. Turning (1, 0,
// 0) by 90 degrees about axis 2 gives (0, 1, 0), within rounding. Any axe other than 0 or 1 turns
// about z.
Vecteur3D Tourne(const Vecteur3D& v, int axe, double degres) {
  const double a = degres * M_PI / 180.0;
  const double c = std::cos(a), s = std::sin(a);
  switch (axe) {
    case 0: return Vecteur3D(v.x, static_cast<float>(c * v.y - s * v.z), static_cast<float>(s * v.y + c * v.z));
    case 1: return Vecteur3D(static_cast<float>(c * v.x + s * v.z), v.y, static_cast<float>(-s * v.x + c * v.z));
    default: return Vecteur3D(static_cast<float>(c * v.x - s * v.y), static_cast<float>(s * v.x + c * v.y), v.z);
  }
}

Vecteur3D Plus(const Vecteur3D& a, const Vecteur3D& b) { return Vecteur3D(a.x + b.x, a.y + b.y, a.z + b.z); }

Vecteur3D Fois(const Vecteur3D& v, float k) { return Vecteur3D(v.x * k, v.y * k, v.z * k); }

::testing::AssertionResult Proche(const Vecteur3D& obtenu, const Vecteur3D& attendu, float tolerance) {
  // The bound is inclusive, and a NaN component fails because its comparison is false.
  if (std::fabs(obtenu.x - attendu.x) <= tolerance && std::fabs(obtenu.y - attendu.y) <= tolerance &&
      std::fabs(obtenu.z - attendu.z) <= tolerance) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure() << "(" << obtenu.x << ", " << obtenu.y << ", " << obtenu.z << ") instead of ("
                                       << attendu.x << ", " << attendu.y << ", " << attendu.z << ")";
}

// In each row z is the opposite of pesenteur, since the model's down is -z, and x cross y equals
// z, so the base is a pure rotation without mirroring. A new or changed row must keep both
// properties.
const PesenteurEtBase PESENTEURS_ET_BASES[6] = {
    {"Zmoins", Vecteur3D(0, 0, -1), Vecteur3D(1, 0, 0), Vecteur3D(0, 1, 0), Vecteur3D(0, 0, 1)},
    {"Zplus", Vecteur3D(0, 0, 1), Vecteur3D(-1, 0, 0), Vecteur3D(0, 1, 0), Vecteur3D(0, 0, -1)},
    {"Xplus", Vecteur3D(1, 0, 0), Vecteur3D(0, 0, 1), Vecteur3D(0, 1, 0), Vecteur3D(-1, 0, 0)},
    {"Xmoins", Vecteur3D(-1, 0, 0), Vecteur3D(0, 0, -1), Vecteur3D(0, 1, 0), Vecteur3D(1, 0, 0)},
    {"Yplus", Vecteur3D(0, 1, 0), Vecteur3D(1, 0, 0), Vecteur3D(0, 0, 1), Vecteur3D(0, -1, 0)},
    {"Ymoins", Vecteur3D(0, -1, 0), Vecteur3D(1, 0, 0), Vecteur3D(0, 0, -1), Vecteur3D(0, 1, 0)},
};

// For the Xplus row, the model's down (0, 0, -1) becomes -1 x (-1, 0, 0) = (1, 0, 0), that row's
// gravity.
Vecteur3D DansBase(const PesenteurEtBase& base, const Vecteur3D& v) {
  return Plus(Plus(Fois(base.x, v.x), Fois(base.y, v.y)), Fois(base.z, v.z));
}

}  // namespace objets
