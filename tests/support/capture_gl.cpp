// Test support: the feedback buffer, entering and leaving feedback mode, and reading its tokens.
#include "capture_gl.h"

#include "entetes_gl.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

namespace {

// Floats per vertex in GL_3D_COLOR_TEXTURE feedback, RGBA mode: x y z, r g b a, s t r q.
const GLint FLOTTANTS_PAR_SOMMET = 3 + 4 + 4;
const GLint TAILLE_TAMPON = 1 << 20;  // floats

// Floats that follow a token other than GL_POLYGON_TOKEN; -1 for a value that is no feedback token.
GLint FlottantsApresJeton(GLint jeton) {
  switch (jeton) {
    case GL_PASS_THROUGH_TOKEN: return 1;
    case GL_POINT_TOKEN:
    case GL_BITMAP_TOKEN:
    case GL_DRAW_PIXEL_TOKEN:
    case GL_COPY_PIXEL_TOKEN: return FLOTTANTS_PAR_SOMMET;
    case GL_LINE_TOKEN:
    case GL_LINE_RESET_TOKEN: return 2 * FLOTTANTS_PAR_SOMMET;
    default: return -1;
  }
}

// Turns the window coordinates of feedback into positions of the requested units. The matrices and the
// viewport are read when it is made, before the drawing moves them.
class Conversion {
 public:
  explicit Conversion(Repere repere) : m_repere(repere) {
    glGetDoublev(GL_MODELVIEW_MATRIX, m_modele);
    glGetDoublev(GL_PROJECTION_MATRIX, m_projection);
    glGetIntegerv(GL_VIEWPORT, m_vue);
  }

  // False when the matrices cannot be inverted to bring the point back to object coordinates.
  bool Position(const GLfloat* fenetre, Vecteur3D* position) const {
    if (m_repere == Repere::Fenetre) {
      position->Set(fenetre[0], fenetre[1], fenetre[2]);
      return true;
    }
    GLdouble x, y, z;
    if (gluUnProject(fenetre[0], fenetre[1], fenetre[2], m_modele, m_projection, m_vue, &x, &y, &z) != GL_TRUE) {
      return false;
    }
    position->Set(static_cast<float>(x), static_cast<float>(y), static_cast<float>(z));
    return true;
  }

 private:
  Repere m_repere;
  GLdouble m_modele[16];
  GLdouble m_projection[16];
  GLint m_vue[4];
};

// Reads the first taille floats of a feedback buffer. A buffer that breaks off inside a primitive, an
// unknown token or matrices that cannot be inverted fail the test; what was read before is kept.
class LecteurDeRetour {
 public:
  LecteurDeRetour(const GLfloat* tampon, GLint taille, const Conversion& conversion)
      : m_tampon(tampon), m_taille(taille), m_conversion(conversion) {}

  CaptureGL Lire() {
    CaptureGL capture;
    while (m_lu < m_taille) {
      const GLint jeton = static_cast<GLint>(m_tampon[m_lu++]);
      const bool lu =
          jeton == GL_POLYGON_TOKEN ? LirePolygone(&capture.polygones) : Sauter(jeton, &capture.autresJetons);
      if (!lu) break;
    }
    return capture;
  }

 private:
  bool Reste(GLint flottants) const {
    if (flottants >= 0 && m_lu + flottants <= m_taille) return true;
    ADD_FAILURE() << "the feedback breaks off inside a primitive";
    return false;
  }

  bool LirePolygone(std::vector<PolygoneCapture>* polygones) {
    if (!Reste(1)) return false;
    const GLint nombre = static_cast<GLint>(m_tampon[m_lu++]);
    if (!Reste(nombre * FLOTTANTS_PAR_SOMMET)) return false;
    PolygoneCapture polygone(nombre);
    for (SommetCapture& sommet : polygone) {
      const GLfloat* valeurs = &m_tampon[m_lu];
      m_lu += FLOTTANTS_PAR_SOMMET;
      if (!m_conversion.Position(valeurs, &sommet.position)) {
        ADD_FAILURE() << "the matrices of the capture cannot be inverted";
        return false;
      }
      std::copy(valeurs + 3, valeurs + 7, sommet.couleur);
      std::copy(valeurs + 7, valeurs + 11, sommet.texture);
    }
    polygones->push_back(polygone);
    return true;
  }

  bool Sauter(GLint jeton, std::vector<GLint>* autresJetons) {
    const GLint flottants = FlottantsApresJeton(jeton);
    if (flottants < 0) {
      ADD_FAILURE() << "unknown feedback token " << jeton;
      return false;
    }
    if (!Reste(flottants)) return false;
    m_lu += flottants;
    autresJetons->push_back(jeton);
    return true;
  }

  const GLfloat* m_tampon;
  GLint m_taille;
  const Conversion& m_conversion;
  GLint m_lu = 0;
};

}  // namespace

CaptureGL CapturerGL(const CadreCapture& cadre, const std::function<void()>& dessin) {
  static std::vector<GLfloat> tampon(TAILLE_TAMPON);
  glPushAttrib(GL_VIEWPORT_BIT);
  if (cadre.poserVue) cadre.poserVue();
  const Conversion conversion(cadre.repere);
  const bool eliminer = cadre.faces == FacesCapturees::AvantSeulement;
  if (eliminer) {
    glPushAttrib(GL_POLYGON_BIT);  // holds GL_CULL_FACE and the culled side
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
  }
  glFeedbackBuffer(TAILLE_TAMPON, GL_3D_COLOR_TEXTURE, tampon.data());
  glRenderMode(GL_FEEDBACK);
  dessin();
  const GLint taille = glRenderMode(GL_RENDER);  // -1 on overflow
  if (eliminer) glPopAttrib();
  glPopAttrib();
  if (taille < 0) {
    ADD_FAILURE() << "the drawing overflows the feedback buffer of " << TAILLE_TAMPON << " floats";
    return {};
  }
  CaptureGL capture = LecteurDeRetour(tampon.data(), taille, conversion).Lire();
  if (cadre.polygonesSeulement && !capture.autresJetons.empty()) {
    ADD_FAILURE() << capture.autresJetons.size() << " primitives other than polygons, the first with feedback token "
                  << capture.autresJetons.front();
  }
  return capture;
}

std::vector<SommetCapture> SommetsDe(const CaptureGL& capture) {
  std::vector<SommetCapture> sommets;
  for (const PolygoneCapture& p : capture.polygones) sommets.insert(sommets.end(), p.begin(), p.end());
  return sommets;
}

Vecteur3D NormaleDeFace(const PolygoneCapture& polygone) {
  double n[3] = {0.0, 0.0, 0.0};
  for (size_t i = 0; i < polygone.size(); ++i) {
    const Vecteur3D& a = polygone[i].position;
    const Vecteur3D& b = polygone[(i + 1) % polygone.size()].position;
    n[0] += (static_cast<double>(a.y) - b.y) * (static_cast<double>(a.z) + b.z);
    n[1] += (static_cast<double>(a.z) - b.z) * (static_cast<double>(a.x) + b.x);
    n[2] += (static_cast<double>(a.x) - b.x) * (static_cast<double>(a.y) + b.y);
  }
  return Vecteur3D(static_cast<float>(n[0]), static_cast<float>(n[1]), static_cast<float>(n[2]));
}

Encadrement EncadrementDe(const std::vector<SommetCapture>& sommets) {
  const float infini = std::numeric_limits<float>::infinity();
  Encadrement encadrement{Vecteur3D(infini, infini, infini), Vecteur3D(-infini, -infini, -infini)};
  Vecteur3D& bas = encadrement.minimum;
  Vecteur3D& haut = encadrement.maximum;
  for (const SommetCapture& s : sommets) {
    const Vecteur3D& p = s.position;
    bas.Set(std::min(bas.x, p.x), std::min(bas.y, p.y), std::min(bas.z, p.z));
    haut.Set(std::max(haut.x, p.x), std::max(haut.y, p.y), std::max(haut.z, p.z));
  }
  return encadrement;
}
