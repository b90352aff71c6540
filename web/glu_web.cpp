// The GLU calls of the game for the browser: viewing matrices, the quadric sphere and mipmapped textures.
#define GL_GLEXT_PROTOTYPES
#include <GL/gl.h>
#include <GL/glext.h>
#include <GL/glu.h>

#include <cmath>
#include <vector>

#include "port_web.h"

namespace {

const double PI = 3.14159265358979323846;

struct Quadrique {
  bool textures = false;  // gluQuadricTexture: texture coordinates on every vertex
};

void Normer(double v[3]) {
  const double longueur = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
  if (longueur == 0.0) return;
  for (int i = 0; i < 3; ++i) v[i] /= longueur;
}

void Vectoriel(const double a[3], const double b[3], double resultat[3]) {
  resultat[0] = a[1] * b[2] - a[2] * b[1];
  resultat[1] = a[2] * b[0] - a[0] * b[2];
  resultat[2] = a[0] * b[1] - a[1] * b[0];
}

// Largest power of two not above taille (at least 1), the size the desktop GLU rescales pictures to.
GLint PuissanceDeDeux(GLint taille) {
  GLint puissance = 1;
  while (puissance * 2 <= taille) puissance *= 2;
  return puissance;
}

// Box-filtered resampling of 8-bit pixels of 'composantes' bytes each, rows packed.
std::vector<GLubyte> Reechantillonner(const GLubyte* source, GLint largeur, GLint hauteur, GLint composantes,
                                      GLint nouvelleLargeur, GLint nouvelleHauteur) {
  std::vector<GLubyte> cible(static_cast<size_t>(nouvelleLargeur) * nouvelleHauteur * composantes);
  for (GLint y = 0; y < nouvelleHauteur; ++y) {
    const GLint y0 = y * hauteur / nouvelleHauteur;
    const GLint y1 = std::max(y0 + 1, (y + 1) * hauteur / nouvelleHauteur);
    for (GLint x = 0; x < nouvelleLargeur; ++x) {
      const GLint x0 = x * largeur / nouvelleLargeur;
      const GLint x1 = std::max(x0 + 1, (x + 1) * largeur / nouvelleLargeur);
      for (GLint c = 0; c < composantes; ++c) {
        unsigned long somme = 0;
        for (GLint sy = y0; sy < y1; ++sy)
          for (GLint sx = x0; sx < x1; ++sx)
            somme += source[(static_cast<size_t>(sy) * largeur + sx) * composantes + c];
        const unsigned long nombre = static_cast<unsigned long>((y1 - y0) * (x1 - x0));
        cible[(static_cast<size_t>(y) * nouvelleLargeur + x) * composantes + c] =
            static_cast<GLubyte>((somme + nombre / 2) / nombre);
      }
    }
  }
  return cible;
}

GLint Composantes(GLenum format) {
  switch (format) {
    case GL_RGBA: return 4;
    case GL_RGB: return 3;
    case GL_LUMINANCE_ALPHA: return 2;
    case GL_LUMINANCE:
    case GL_ALPHA: return 1;
    default: return 0;
  }
}

}  // namespace

extern "C" {

void gluPerspective(GLdouble champ, GLdouble rapport, GLdouble proche, GLdouble loin) {
  const double demiAngle = champ / 2.0 * PI / 180.0;
  const double profondeur = loin - proche;
  const double sinus = std::sin(demiAngle);
  if (profondeur == 0.0 || sinus == 0.0 || rapport == 0.0) return;
  const double cotangente = std::cos(demiAngle) / sinus;
  GLdouble m[16] = {0};
  m[0] = cotangente / rapport;
  m[5] = cotangente;
  m[10] = -(loin + proche) / profondeur;
  m[11] = -1.0;
  m[14] = -2.0 * proche * loin / profondeur;
  glMultMatrixd(m);
}

void gluLookAt(GLdouble oeilX, GLdouble oeilY, GLdouble oeilZ, GLdouble cibleX, GLdouble cibleY, GLdouble cibleZ,
               GLdouble hautX, GLdouble hautY, GLdouble hautZ) {
  double devant[3] = {cibleX - oeilX, cibleY - oeilY, cibleZ - oeilZ};
  const double haut[3] = {hautX, hautY, hautZ};
  Normer(devant);
  double cote[3];
  Vectoriel(devant, haut, cote);
  Normer(cote);
  double vrai[3];
  Vectoriel(cote, devant, vrai);
  const GLdouble m[16] = {cote[0], vrai[0], -devant[0], 0, cote[1], vrai[1], -devant[1], 0,
                          cote[2], vrai[2], -devant[2], 0, 0,       0,       0,          1};
  glMultMatrixd(m);
  glTranslated(-oeilX, -oeilY, -oeilZ);
}

GLUquadric* gluNewQuadric() { return reinterpret_cast<GLUquadric*>(new Quadrique()); }

void gluDeleteQuadric(GLUquadric* quadrique) { delete reinterpret_cast<Quadrique*>(quadrique); }

void gluQuadricTexture(GLUquadric* quadrique, GLboolean textures) {
  reinterpret_cast<Quadrique*>(quadrique)->textures = textures == GL_TRUE;
}

// Round the z axis, from the pole at +z to the pole at -z, facing outwards, with smooth normals; texture
// s goes once round the axis and t from 1 at +z to 0 at -z, as the desktop GLU lays them.
void gluSphere(GLUquadric* quadrique, GLdouble rayon, GLint tranches, GLint piles) {
  if (tranches < 2 || piles < 1) return;
  const bool textures = reinterpret_cast<Quadrique*>(quadrique)->textures;
  const double pasRho = PI / piles;
  const double pasTheta = 2.0 * PI / tranches;
  for (GLint i = 0; i < piles; ++i) {
    glBegin(GL_TRIANGLE_STRIP);
    for (GLint j = 0; j <= tranches; ++j) {
      const double theta = j == tranches ? 0.0 : j * pasTheta;
      for (int bord = 0; bord < 2; ++bord) {
        const double rho = (i + bord) * pasRho;
        const double x = -std::sin(theta) * std::sin(rho);
        const double y = std::cos(theta) * std::sin(rho);
        const double z = std::cos(rho);
        glNormal3f(static_cast<GLfloat>(x), static_cast<GLfloat>(y), static_cast<GLfloat>(z));
        if (textures)
          glTexCoord2f(static_cast<GLfloat>(static_cast<double>(j) / tranches),
                       static_cast<GLfloat>(1.0 - static_cast<double>(i + bord) / piles));
        glVertex3f(static_cast<GLfloat>(x * rayon), static_cast<GLfloat>(y * rayon), static_cast<GLfloat>(z * rayon));
      }
    }
    glEnd();
  }
}

// WebGL 1 mipmaps only pictures whose sides are powers of two: others are rescaled first, as the desktop
// GLU does. The smaller levels come from the context's own glGenerateMipmap, on the renderer, rather than
// box-filtered here on the processor (a quarter of a second at start-up for the game's pictures).
GLint gluBuild2DMipmaps(GLenum cible, GLint, GLsizei largeur, GLsizei hauteur, GLenum format, GLenum type,
                        const void* donnees) {
  const GLint composantes = Composantes(format);
  if (composantes == 0 || type != GL_UNSIGNED_BYTE || largeur < 1 || hauteur < 1 || donnees == nullptr)
    return GLU_INVALID_ENUM;
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  const GLint l = PuissanceDeDeux(largeur);
  const GLint h = PuissanceDeDeux(hauteur);
  const GLubyte* pixels = static_cast<const GLubyte*>(donnees);
  std::vector<GLubyte> reechantillonnee;
  if (l != largeur || h != hauteur) {
    reechantillonnee = Reechantillonner(pixels, largeur, hauteur, composantes, l, h);
    pixels = reechantillonnee.data();
  }
  glTexImage2D(cible, 0, static_cast<GLint>(format), l, h, 0, format, type, pixels);
  glGenerateMipmap(cible);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  return 0;
}

}  // extern "C"
