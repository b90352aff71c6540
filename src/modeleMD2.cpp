// MD2 models: the whole file is checked before anything is kept, then frames are drawn in immediate mode.
#include "modeleMD2.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <vector>

#include "sdlglutils.h"

// Loads a key-framed model from disk and draws its frames with immediate-mode OpenGL. ChargeModele
// reads the whole file into an Octets, checks the header, the triangle indices and the normal
// indices against it, and only then copies the parts into arrays the model owns. The drawing
// methods index those arrays unchecked, so they rely on that work and on EstFrame. This table
// turns a vertex's normal byte into a direction. AfficheAnim draws and advances the blend factor,
// while Animation moves on to the next pair of frames, so an animation needs both called in turn.
const float ModeleMD2::m_kAnorms[162][3] = {
#include "normalesMD2.inc"
};

namespace {

const std::int32_t MAGIC_MD2 = 0x32504449;  // "IDP2" read as a little-endian integer
const std::int32_t VERSION_MD2 = 8;
const int NOMBRE_NORMALES = 162;

// Sizes on file, bytes.
const std::int64_t TAILLE_ENTETE = 68;
const std::int64_t TAILLE_PEAU = 64;
const std::int64_t TAILLE_COORD_TEXTURE = 4;
const std::int64_t TAILLE_TRIANGLE = 12;
const std::int64_t TAILLE_SOMMET = 4;
const std::int64_t TAILLE_TETE_FRAME = 40;  // scale, translate, name
const std::int64_t TAILLE_COMMANDE_GL = 4;

// Far beyond any model of the game; keeps a damaged or hostile file from filling memory.
const std::int64_t TAILLE_MAX_FICHIER = 64 * 1024 * 1024;
// Triangles address vertices and texture coordinates with 16-bit indices: more could never be used.
const std::int32_t MAX_SOMMETS = 65536;

// The file's bytes, read little-endian at offsets the caller has checked against Taille().
class Octets {
 public:
  // Opening at the end makes tellg give the size, which is bounded before any memory is taken for
  // it. An empty file reads successfully with Taille() 0, and ChargeModele then refuses it as
  // shorter than a header.
  bool Lire(const std::string& chemin) {
    std::ifstream fichier(chemin, std::ios::binary | std::ios::ate);
    if (!fichier) return false;
    const std::streamoff taille = fichier.tellg();
    if (taille < 0 || taille > TAILLE_MAX_FICHIER) return false;
    m_octets.resize(static_cast<size_t>(taille));
    fichier.seekg(0);
    return static_cast<bool>(fichier.read(reinterpret_cast<char*>(m_octets.data()), taille));
  }
  std::int64_t Taille() const { return static_cast<std::int64_t>(m_octets.size()); }
  std::uint8_t U8(std::int64_t position) const { return m_octets[static_cast<size_t>(position)]; }
  std::uint16_t U16(std::int64_t position) const {
    return static_cast<std::uint16_t>(U8(position) | (U8(position + 1) << 8));
  }
  std::int16_t I16(std::int64_t position) const { return static_cast<std::int16_t>(U16(position)); }
  std::uint32_t U32(std::int64_t position) const {
    // The upper half is widened to unsigned before the shift; as a promoted int, a half of 0x8000
    // or more would be shifted into the sign bit.
    return static_cast<std::uint32_t>(U16(position)) | (static_cast<std::uint32_t>(U16(position + 2)) << 16);
  }
  std::int32_t I32(std::int64_t position) const { return static_cast<std::int32_t>(U32(position)); }
  float F32(std::int64_t position) const {
    const std::uint32_t bits = U32(position);
    float valeur;
    std::memcpy(&valeur, &bits, sizeof valeur);
    return valeur;
  }
  void Copie(std::int64_t position, char* destination, size_t taille) const {
    std::memcpy(destination, m_octets.data() + position, taille);
  }

 private:
  std::vector<std::uint8_t> m_octets;
};

// Needs at least 68 bytes, which ChargeModele checks first. The integers are copied over the
// structure in file order, so the fields of EnteteMD2 must keep that order.
EnteteMD2 LireEntete(const Octets& octets) {
  std::int32_t champs[17];
  for (int i = 0; i < 17; ++i) champs[i] = octets.I32(4 * i);
  EnteteMD2 entete;
  static_assert(sizeof entete == sizeof champs, "the header is 17 integers");
  std::memcpy(&entete, champs, sizeof entete);
  return entete;
}

// Computed in 64 bits from the vertex count, not taken from tailleFrame: 100 vertices give 40 + 4
// x 100 = 440 bytes.
std::int64_t TailleFrame(const EnteteMD2& entete) { return TAILLE_TETE_FRAME + TAILLE_SOMMET * entete.nbSommets; }

// nombre records of taille bytes from offset lie inside the file; an empty region is never read.
bool RegionDansFichier(std::int64_t offset, std::int64_t nombre, std::int64_t taille, std::int64_t tailleFichier) {
  if (nombre == 0) return true;
  // In 64 bits, 32-bit counts and offsets cannot overflow with these record sizes. Ten skins at
  // offset 68 end at 68 + 10 x 64 = 708.
  return offset >= 0 && offset + nombre * taille <= tailleFichier;
}

// The order counts: negative counts are refused before RegionDansFichier, where they could make a
// region's end look small enough, and the vertex count is bounded before it sizes a frame. Skin
// sides must be positive because EmetCoordTexture divides by them.
bool EnteteValide(const EnteteMD2& e, std::int64_t tailleFichier) {
  if (e.magic != MAGIC_MD2 || e.version != VERSION_MD2) return false;
  if (e.largeurPeau <= 0 || e.hauteurPeau <= 0) return false;
  const std::int32_t comptes[] = {e.nbPeaux, e.nbSommets, e.nbCoordTexture, e.nbTriangles, e.nbCommandesGL, e.nbFrames};
  for (std::int32_t compte : comptes) {
    if (compte < 0) return false;
  }
  if (e.nbSommets > MAX_SOMMETS || e.nbCoordTexture > MAX_SOMMETS) return false;
  return RegionDansFichier(e.offsetPeaux, e.nbPeaux, TAILLE_PEAU, tailleFichier) &&
         RegionDansFichier(e.offsetCoordTexture, e.nbCoordTexture, TAILLE_COORD_TEXTURE, tailleFichier) &&
         RegionDansFichier(e.offsetTriangles, e.nbTriangles, TAILLE_TRIANGLE, tailleFichier) &&
         RegionDansFichier(e.offsetFrames, e.nbFrames, TailleFrame(e), tailleFichier) &&
         RegionDansFichier(e.offsetCommandesGL, e.nbCommandesGL, TAILLE_COMMANDE_GL, tailleFichier);
}

// Runs after EnteteValide, which keeps these reads inside the file. A record holds three vertex
// indices, then from byte 6 three texture coordinate indices.
bool TrianglesValides(const Octets& octets, const EnteteMD2& e) {
  for (std::int64_t i = 0; i < e.nbTriangles; ++i) {
    const std::int64_t debut = e.offsetTriangles + i * TAILLE_TRIANGLE;
    for (int coin = 0; coin < 3; ++coin) {
      if (octets.U16(debut + 2 * coin) >= e.nbSommets) return false;
      if (octets.U16(debut + 6 + 2 * coin) >= e.nbCoordTexture) return false;
    }
  }
  return true;
}

// The fourth byte of a vertex selects its normal. A byte can reach 255 while the table ends at
// index 161, so the vertices of every frame are looked at.
bool NormalesValides(const Octets& octets, const EnteteMD2& e) {
  for (std::int64_t f = 0; f < e.nbFrames; ++f) {
    const std::int64_t sommets = e.offsetFrames + f * TailleFrame(e) + TAILLE_TETE_FRAME;
    for (std::int64_t i = 0; i < e.nbSommets; ++i) {
      if (octets.U8(sommets + i * TAILLE_SOMMET + 3) >= NOMBRE_NORMALES) return false;
    }
  }
  return true;
}

// Within the record the scale starts at byte 0, the translation at 12, the name at 24 and the
// vertices at 40. LibereModele frees the vertex array allocated here.
void LireFrame(const Octets& octets, std::int64_t debut, std::int32_t nbSommets, FrameMD2& frame) {
  for (int k = 0; k < 3; ++k) {
    frame.echelle[k] = octets.F32(debut + 4 * k);
    frame.translation[k] = octets.F32(debut + 12 + 4 * k);
  }
  octets.Copie(debut + 24, frame.nom, sizeof frame.nom);
  frame.sommets = new SommetMD2[nbSommets];
  for (std::int32_t i = 0; i < nbSommets; ++i) {
    const std::int64_t sommet = debut + TAILLE_TETE_FRAME + i * TAILLE_SOMMET;
    for (int k = 0; k < 3; ++k) frame.sommets[i].v[k] = octets.U8(sommet + k);
    frame.sommets[i].normale = octets.U8(sommet + 3);
  }
}

template <typename T>
void Libere(T*& tableau) {
  delete[] tableau;
  tableau = nullptr;
}

}  // namespace

ModeleMD2::ModeleMD2()
    : m_entete(), m_peaux(nullptr), m_coordTexture(nullptr), m_triangles(nullptr), m_frames(nullptr),
      m_commandesGL(nullptr), m_echelle(1.0f), m_texture(0), m_frameCourante(0), m_frameSuivante(0),
      m_interpolation(0.0f), m_vitesse(0.0f) {}

ModeleMD2::~ModeleMD2() { LibereModele(); }

// The old model is released first, so a refused file leaves an empty one. Texture, scale and
// animation state are not touched by a load.
bool ModeleMD2::ChargeModele(const std::string& chemin) {
  LibereModele();
  Octets octets;
  if (!octets.Lire(chemin) || octets.Taille() < TAILLE_ENTETE) return false;
  const EnteteMD2 e = LireEntete(octets);
  if (!EnteteValide(e, octets.Taille()) || !TrianglesValides(octets, e) || !NormalesValides(octets, e)) {
    printf("Modele MD2 invalide : %s\n", chemin.c_str());
    return false;
  }
  // Everything read below was checked to lie inside the file.
  m_peaux = new PeauMD2[e.nbPeaux];
  for (std::int32_t i = 0; i < e.nbPeaux; ++i) {
    octets.Copie(e.offsetPeaux + i * TAILLE_PEAU, m_peaux[i].nom, sizeof m_peaux[i].nom);
  }
  m_coordTexture = new CoordTextureMD2[e.nbCoordTexture];
  for (std::int32_t i = 0; i < e.nbCoordTexture; ++i) {
    const std::int64_t debut = e.offsetCoordTexture + i * TAILLE_COORD_TEXTURE;
    m_coordTexture[i] = {octets.I16(debut), octets.I16(debut + 2)};
  }
  m_triangles = new TriangleMD2[e.nbTriangles];
  for (std::int32_t i = 0; i < e.nbTriangles; ++i) {
    const std::int64_t debut = e.offsetTriangles + i * TAILLE_TRIANGLE;
    for (int coin = 0; coin < 3; ++coin) {
      m_triangles[i].sommets[coin] = octets.U16(debut + 2 * coin);
      m_triangles[i].coordTexture[coin] = octets.U16(debut + 6 + 2 * coin);
    }
  }
  m_frames = new FrameMD2[e.nbFrames];
  for (std::int32_t f = 0; f < e.nbFrames; ++f) {
    LireFrame(octets, e.offsetFrames + f * TailleFrame(e), e.nbSommets, m_frames[f]);
  }
  m_commandesGL = new std::int32_t[e.nbCommandesGL];
  for (std::int32_t i = 0; i < e.nbCommandesGL; ++i) {
    m_commandesGL[i] = octets.I32(e.offsetCommandesGL + i * TAILLE_COMMANDE_GL);
  }
  // Set last: until then nbFrames is zero and EstFrame refuses every frame number.
  m_entete = e;
  return true;
}

void ModeleMD2::ChargeTexture(const std::string& chemin) { m_texture = loadTexture(chemin.c_str(), true); }

void ModeleMD2::SetEchelle(float echelle) { m_echelle = echelle; }

bool ModeleMD2::EstFrame(int n) const { return m_frames != nullptr && n >= 0 && n < m_entete.nbFrames; }

// The division turns texels into fractions of the skin: s = 64 on a skin 256 wide gives 0.25. The
// cast keeps it from being an integer division.
void ModeleMD2::EmetCoordTexture(const TriangleMD2& triangle, int coin) const {
  const CoordTextureMD2& c = m_coordTexture[triangle.coordTexture[coin]];
  glTexCoord2f(static_cast<float>(c.s) / m_entete.largeurPeau, static_cast<float>(c.t) / m_entete.hauteurPeau);
}

// OpenGL attaches the current texture coordinate and normal to a vertex when glVertex is called,
// so both are sent first. A byte of 100 with scale 0.5, translation -20 and m_echelle 2 lands at
// (50 - 20) x 2 = 60.
void ModeleMD2::EmetSommet(const FrameMD2& frame, const TriangleMD2& triangle, int coin) const {
  const SommetMD2& s = frame.sommets[triangle.sommets[coin]];
  EmetCoordTexture(triangle, coin);
  glNormal3fv(m_kAnorms[s.normale]);
  float position[3];
  for (int k = 0; k < 3; ++k) position[k] = (s.v[k] * frame.echelle[k] + frame.translation[k]) * m_echelle;
  glVertex3fv(position);
}

// Each frame has its own scale and translation, so both positions are decoded before they are
// blended: 10 and 18 at t = 0.25 give 12. Blended normals can be shorter than one; GL_NORMALIZE,
// enabled with the window, restores their length.
void ModeleMD2::EmetSommetInterpole(const FrameMD2& a, const FrameMD2& b, float t, const TriangleMD2& triangle,
                                    int coin) const {
  const SommetMD2& sa = a.sommets[triangle.sommets[coin]];
  const SommetMD2& sb = b.sommets[triangle.sommets[coin]];
  EmetCoordTexture(triangle, coin);
  float normale[3];
  float position[3];
  for (int k = 0; k < 3; ++k) {
    const float na = m_kAnorms[sa.normale][k];
    const float nb = m_kAnorms[sb.normale][k];
    normale[k] = na + (nb - na) * t;
    const float pa = sa.v[k] * a.echelle[k] + a.translation[k];
    const float pb = sb.v[k] * b.echelle[k] + b.translation[k];
    position[k] = (pa + (pb - pa) * t) * m_echelle;
  }
  glNormal3fv(normale);
  glVertex3fv(position);
}

void ModeleMD2::AfficheFrame(int n) const {
  if (!EstFrame(n)) return;
  glBindTexture(GL_TEXTURE_2D, m_texture);
  glBegin(GL_TRIANGLES);
  // Reversed corners: the key and the diamond are drawn with back faces culled.
  for (std::int32_t i = 0; i < m_entete.nbTriangles; ++i) {
    for (int coin = 2; coin >= 0; --coin) EmetSommet(m_frames[n], m_triangles[i], coin);
  }
  glEnd();
}

// The corners run the opposite way from AfficheFrame, so under the same culling state the two
// methods show opposite sides of a triangle.
void ModeleMD2::AfficheInterpol(int a, int b, float t) const {
  if (!EstFrame(a) || !EstFrame(b)) return;
  glBindTexture(GL_TEXTURE_2D, m_texture);
  glBegin(GL_TRIANGLES);
  for (std::int32_t i = 0; i < m_entete.nbTriangles; ++i) {
    for (int coin = 0; coin < 3; ++coin) EmetSommetInterpole(m_frames[a], m_frames[b], t, m_triangles[i], coin);
  }
  glEnd();
}

// Steps only once AfficheAnim has brought the blend factor to 1; at a speed of 0.25 that takes
// four drawings. With debut 0 and fin 40, frame 38 is followed by 39 blending towards 0, then by 0
// blending towards 1.
void ModeleMD2::Animation(int debut, int fin, float vitesse) {
  if (m_frameCourante < debut) m_frameCourante = debut;
  if (m_frameCourante > fin) m_frameCourante = debut;
  m_vitesse = vitesse;
  if (m_interpolation >= 1.0f) {
    m_interpolation = 0.0f;
    ++m_frameCourante;
    if (m_frameCourante >= fin) m_frameCourante = debut;
    m_frameSuivante = m_frameCourante + 1;
    if (m_frameSuivante >= fin) m_frameSuivante = debut;
  }
}

// The frame argument counts only without interpolation. The blend is drawn before the factor
// advances, so the first picture after a step shows the current frame unblended.
void ModeleMD2::AfficheAnim(int frame, bool interpoler, bool) {
  glPushMatrix();
  if (interpoler) {
    AfficheInterpol(m_frameCourante, m_frameSuivante, m_interpolation);
    m_interpolation += m_vitesse;
  } else {
    AfficheFrame(frame == -1 ? m_frameCourante : frame);
  }
  glPopMatrix();
}

void ModeleMD2::LibereModele() {
  Libere(m_peaux);
  Libere(m_coordTexture);
  Libere(m_triangles);
  // The vertex arrays go before the frames that point to them. Their loop is bounded by the
  // header, which is why the header is cleared last.
  if (m_frames != nullptr) {
    for (std::int32_t f = 0; f < m_entete.nbFrames; ++f) delete[] m_frames[f].sommets;
  }
  Libere(m_frames);
  Libere(m_commandesGL);
  // An empty model holds no frames, so no drawing call can reach the released arrays.
  m_entete = EnteteMD2();
}
