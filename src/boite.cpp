// A level box drawn as one GL_QUADS batch holding its visible faces.
#include "boite.h"

#include "entetes_gl.h"

namespace {

// One face of the box: its mask bit, its outward normal and its four corners as -1 / +1 steps from the
// centre along X, Y and Z, in counter-clockwise order seen from outside.
struct FaceBoite {
  unsigned char bit;
  GLfloat normale[3];
  signed char coins[4][3];
};

// In mask-bit order, which is also the drawing order.
const FaceBoite FACES[] = {
    {FACE_Z_MOINS, {0, 0, -1}, {{+1, -1, -1}, {-1, -1, -1}, {-1, +1, -1}, {+1, +1, -1}}},
    {FACE_Z_PLUS, {0, 0, 1}, {{-1, -1, +1}, {+1, -1, +1}, {+1, +1, +1}, {-1, +1, +1}}},
    {FACE_Y_PLUS, {0, 1, 0}, {{+1, +1, -1}, {-1, +1, -1}, {-1, +1, +1}, {+1, +1, +1}}},
    {FACE_X_MOINS, {-1, 0, 0}, {{-1, +1, -1}, {-1, -1, -1}, {-1, -1, +1}, {-1, +1, +1}}},
    {FACE_X_PLUS, {1, 0, 0}, {{+1, -1, -1}, {+1, +1, -1}, {+1, +1, +1}, {+1, -1, +1}}},
    {FACE_Y_MOINS, {0, -1, 0}, {{-1, -1, -1}, {+1, -1, -1}, {+1, -1, +1}, {-1, -1, +1}}},
};

// The picture spans every face exactly once, corner by corner in the order of FaceBoite::coins.
const GLfloat COORDONNEES_TEXTURE[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};

}  // namespace

Boite::Boite(unsigned int texture)
    : m_position(new Vecteur3D(0.0f, 0.0f, 0.0f)), m_tailleX(1.0f), m_tailleZ(1.0f), m_tailleY(1.0f),
      m_texture(texture) {}

Boite::~Boite() {
  delete m_position;
  m_position = nullptr;
}

void Boite::SetPosition(int x, int y, int z) {
  m_position->Set(static_cast<float>(x), static_cast<float>(y), static_cast<float>(z));
}

void Boite::Affiche(bool cachee, unsigned char faces) const {
  if (cachee) return;
  const GLfloat centre[3] = {m_position->x * m_tailleX, m_position->y * m_tailleY, m_position->z * m_tailleZ};
  const GLfloat demiTaille[3] = {m_tailleX / 2.0f, m_tailleY / 2.0f, m_tailleZ / 2.0f};
  glBindTexture(GL_TEXTURE_2D, m_texture);
  glBegin(GL_QUADS);
  for (const FaceBoite& face : FACES) {
    if ((faces & face.bit) == 0) continue;
    glNormal3fv(face.normale);
    for (int coin = 0; coin < 4; ++coin) {
      glTexCoord2fv(COORDONNEES_TEXTURE[coin]);
      glVertex3f(centre[0] + face.coins[coin][0] * demiTaille[0], centre[1] + face.coins[coin][1] * demiTaille[1],
                 centre[2] + face.coins[coin][2] * demiTaille[2]);
    }
  }
  glEnd();
}
