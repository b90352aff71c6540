// MD2 encoding: header, skin name, texture coordinates, triangles, compressed frames, GL commands.
#include "md2.h"

#include "normales_md2.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// Serialises a key-framed mesh into one MD2 byte buffer. EncoderMd2 appends the header with empty
// offsets, then each section in turn, noting where it starts, and finally patches those offsets
// in. For each frame it computes smooth normals with NormalesSommets, and EcrireFrame packs
// positions into bytes and replaces each normal by an index into a fixed table. The sizes
// announced in the header are computed beforehand, so they must change together with the code that
// writes the sections.
class Tampon {
 public:
  void Entier32(std::int32_t v) {
    // Low byte first, whatever the byte order of the machine running this.
    for (int i = 0; i < 4; ++i) m_octets.push_back(static_cast<std::uint8_t>(static_cast<std::uint32_t>(v) >> (8 * i)));
  }
  void Entier16(std::uint16_t v) {
    m_octets.push_back(static_cast<std::uint8_t>(v));
    m_octets.push_back(static_cast<std::uint8_t>(v >> 8));
  }
  void Flottant(float f) {
    std::uint32_t bits;
    std::memcpy(&bits, &f, 4);
    Entier32(static_cast<std::int32_t>(bits));
  }
  void Octet(std::uint8_t o) { m_octets.push_back(o); }
  void Nom(const std::string& nom, std::size_t taille) {
    // Writes exactly `taille` bytes: a long name is cut to taille - 1 characters and the rest is
    // zero, so a terminator is present.
    for (std::size_t i = 0; i < taille; ++i)
      m_octets.push_back(i < nom.size() && i + 1 < taille ? static_cast<std::uint8_t>(nom[i]) : 0);
  }
  // Overwrites four bytes already written, so the buffer keeps its length and later positions stay
  // valid.
  void Ecraser32(std::size_t position, std::int32_t v) {
    for (int i = 0; i < 4; ++i)
      m_octets[position + i] = static_cast<std::uint8_t>(static_cast<std::uint32_t>(v) >> (8 * i));
  }
  std::int32_t Taille() const { return static_cast<std::int32_t>(m_octets.size()); }
  std::vector<std::uint8_t>& Octets() { return m_octets; }

 private:
  std::vector<std::uint8_t> m_octets;
};

Sommet Moins(const Sommet& a, const Sommet& b) { return Sommet{a.x - b.x, a.y - b.y, a.z - b.z}; }
Sommet Vectoriel(const Sommet& a, const Sommet& b) {
  return Sommet{a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

std::uint8_t NormaleLaPlusProche(const Sommet& n) {
  int meilleure = 0;
  // Below any dot product of two unit vectors, so the first table entry is accepted. On a tie the
  // lower index stays.
  double produitMax = -2.0;
  for (int i = 0; i < NOMBRE_NORMALES_MD2; ++i) {
    const double p = n.x * NORMALES_MD2[i][0] + n.y * NORMALES_MD2[i][1] + n.z * NORMALES_MD2[i][2];
    if (p > produitMax) {
      produitMax = p;
      meilleure = i;
    }
  }
  return static_cast<std::uint8_t>(meilleure);
}

// Scale and translate of a frame: its bounding box spread over the 0..255 range of the bytes.
void EcrireFrame(Tampon& t, const std::vector<Sommet>& sommets, const std::vector<Sommet>& normales,
                 const std::string& nom) {
  double bas[3] = {1e30, 1e30, 1e30}, haut[3] = {-1e30, -1e30, -1e30};
  for (const Sommet& s : sommets) {
    const double v[3] = {s.x, s.y, s.z};
    for (int k = 0; k < 3; ++k) {
      bas[k] = std::min(bas[k], v[k]);
      haut[k] = std::max(haut[k], v[k]);
    }
  }
  float echelle[3];
  // An axis on which the frame is flat gets scale 1, avoiding a division by zero below; its bytes
  // all come out as 0.
  for (int k = 0; k < 3; ++k) echelle[k] = haut[k] > bas[k] ? static_cast<float>((haut[k] - bas[k]) / 255.0) : 1.0f;
  for (float e : echelle) t.Flottant(e);
  for (double b : bas) t.Flottant(static_cast<float>(b));
  t.Nom(nom, 16);
  for (std::size_t i = 0; i < sommets.size(); ++i) {
    const double v[3] = {sommets[i].x, sommets[i].y, sommets[i].z};
    // Subtracts the minimum as rounded to float, the value stored in the file, so that byte *
    // scale + translate lands close to the original. With a range of -10 to 41 the scale is 0.2
    // and 0 is stored as 50. The clamp catches rounding just past either end.
    for (int k = 0; k < 3; ++k)
      t.Octet(static_cast<std::uint8_t>(
          std::clamp(std::lround((v[k] - static_cast<float>(bas[k])) / echelle[k]), 0L, 255L)));
    t.Octet(NormaleLaPlusProche(normales[i]));
  }
}

}  // namespace

std::vector<Sommet> NormalesSommets(const Maillage& maillage, int frame) {
  const std::vector<Sommet>& p = maillage.frames[frame];
  std::vector<Sommet> n(p.size(), Sommet{0, 0, 0});
  for (const Triangle& t : maillage.triangles) {
    // Counter-clockwise from outside: (b - a) x (c - a) points out, its length is twice the area.
    const Sommet f = Vectoriel(Moins(p[t.sommets[1]], p[t.sommets[0]]), Moins(p[t.sommets[2]], p[t.sommets[0]]));
    for (int s : t.sommets) {
      n[s].x += f.x;
      n[s].y += f.y;
      n[s].z += f.z;
    }
  }
  for (Sommet& v : n) {
    const double l = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    // The +z fallback also covers normals that cancel out and faces without area, where dividing
    // by the length would fail.
    v = l > 1e-12 ? Sommet{v.x / l, v.y / l, v.z / l} : Sommet{0, 0, 1};
  }
  return n;
}

std::vector<std::uint8_t> EncoderMd2(const Maillage& maillage, int largeurPeau, int hauteurPeau,
                                     const std::string& nomPeau, const std::string& nomFrames) {
  // Needs at least one frame. The count from frame 0 sets the frame size for the whole file, so
  // the others must match it.
  const auto nbSommets = static_cast<std::int32_t>(maillage.frames[0].size());
  const auto nbTriangles = static_cast<std::int32_t>(maillage.triangles.size());
  const auto nbFrames = static_cast<std::int32_t>(maillage.frames.size());
  // In 32-bit words: a count plus three vertices of s, t and index per triangle, then the
  // terminator. Two triangles take 21.
  const std::int32_t motsCommandes = nbTriangles * (1 + 3 * 3) + 1;
  Tampon t;
  t.Entier32(0x32504449);  // "IDP2"
  t.Entier32(8);
  t.Entier32(largeurPeau);
  t.Entier32(hauteurPeau);
  // Bytes per frame as EcrireFrame writes them: 12 of scale, 12 of translate, 16 of name, then 4
  // per vertex.
  t.Entier32(40 + 4 * nbSommets);
  t.Entier32(1);
  t.Entier32(nbSommets);
  t.Entier32(static_cast<std::int32_t>(maillage.coords.size()));
  t.Entier32(nbTriangles);
  t.Entier32(motsCommandes);
  t.Entier32(nbFrames);
  const std::size_t positionDecalages = static_cast<std::size_t>(t.Taille());
  for (int i = 0; i < 6; ++i) t.Entier32(0);  // offsets, filled in below

  std::int32_t decalages[6];
  decalages[0] = t.Taille();
  t.Nom(nomPeau, 64);
  decalages[1] = t.Taille();
  std::vector<std::array<std::int16_t, 2>> st;
  // Texels are kept in st so that the GL commands reuse the same rounded values. On a 256 x 128
  // skin, (0.25, 0.25) becomes (64, 96).
  for (const auto& c : maillage.coords) {
    st.push_back({static_cast<std::int16_t>(std::lround(c[0] * largeurPeau)),
                  static_cast<std::int16_t>(std::lround(hauteurPeau - c[1] * hauteurPeau))});
    t.Entier16(static_cast<std::uint16_t>(st.back()[0]));
    t.Entier16(static_cast<std::uint16_t>(st.back()[1]));
  }
  decalages[2] = t.Taille();
  for (const Triangle& tri : maillage.triangles) {
    // Both loops run backwards, which reverses the winding while keeping each vertex paired with
    // its texture coordinate.
    for (int k = 2; k >= 0; --k) t.Entier16(static_cast<std::uint16_t>(tri.sommets[k]));
    for (int k = 2; k >= 0; --k) t.Entier16(static_cast<std::uint16_t>(tri.coords[k]));
  }
  decalages[3] = t.Taille();
  for (std::int32_t f = 0; f < nbFrames; ++f)
    EcrireFrame(t, maillage.frames[f], NormalesSommets(maillage, f), nomFrames + std::to_string(f));
  decalages[4] = t.Taille();
  for (const Triangle& tri : maillage.triangles) {
    t.Entier32(3);  // a strip of three vertices: the triangle counter-clockwise from outside
    for (int k = 0; k < 3; ++k) {
      t.Flottant(static_cast<float>(st[tri.coords[k]][0]) / largeurPeau);
      t.Flottant(static_cast<float>(st[tri.coords[k]][1]) / hauteurPeau);
      t.Entier32(tri.sommets[k]);
    }
  }
  t.Entier32(0);
  decalages[5] = t.Taille();
  // The order of decalages is that of the header fields: skins, texture coordinates, triangles,
  // frames, GL commands, end of file.
  for (int i = 0; i < 6; ++i) t.Ecraser32(positionDecalages + 4 * i, decalages[i]);
  return std::move(t.Octets());
}
