// Checks the three MD2 models: a file the game's loader reads without going out of bounds, triangles
// facing outward for the culled key and gem, and sizes that fit a cell as the game scales them.
#include "verification.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

// Loads each MD2 model from its raw bytes, checks that its sections and indices hold together,
// then measures its decoded shape. Lire fills the header and the vertex positions of every frame,
// and its result decides whether the shape checks run. Those checks take a bounding box for size
// and placement, and for the key and the gem a signed volume for triangle orientation. A model
// that fails to load does not keep the next from being tested.
struct Modele {
  std::vector<std::uint8_t> octets;
  std::int32_t entete[17];
  std::vector<std::vector<std::array<double, 3>>> frames;  // decoded positions, model units
};

// Positions of the 32-bit words in the header; the order must match the file, as Lire indexes the
// header with these names.
enum {
  MAGIE,
  VERSION,
  LARGEUR,
  HAUTEUR,
  TAILLE_FRAME,
  PEAUX,
  SOMMETS,
  COORDS,
  TRIANGLES,
  COMMANDES,
  FRAMES,
  OFS_PEAUX,
  OFS_COORDS,
  OFS_TRIANGLES,
  OFS_FRAMES,
  OFS_COMMANDES,
  OFS_FIN
};

std::int32_t Lire32(const std::vector<std::uint8_t>& o, std::size_t p) {
  // The top byte is made unsigned before the shift, because a value of 128 or more moved up 24
  // bits does not fit in an int.
  return static_cast<std::int32_t>(o[p] | (o[p + 1] << 8) | (o[p + 2] << 16) |
                                   (static_cast<std::uint32_t>(o[p + 3]) << 24));
}
std::uint16_t Lire16(const std::vector<std::uint8_t>& o, std::size_t p) {
  return static_cast<std::uint16_t>(o[p] | (o[p + 1] << 8));
}
float LireFlottant(const std::vector<std::uint8_t>& o, std::size_t p) {
  const std::int32_t bits = Lire32(o, p);
  float f;
  // Copies the bit pattern; a cast would convert the integer's value instead.
  std::memcpy(&f, &bits, 4);
  return f;
}

// Layout checks; on success the frames are decoded.
bool Lire(const std::string& chemin, Modele& m, Verification& v) {
  std::ifstream fichier(chemin, std::ios::binary);
  m.octets.assign(std::istreambuf_iterator<char>(fichier), std::istreambuf_iterator<char>());
  // The header is 17 words of 4 bytes, 68 in all, and must be present before any of it is read.
  if (m.octets.size() < 68) {
    v.Verifier(false, chemin + " : fichier trop court");
    return false;
  }
  for (int i = 0; i < 17; ++i) m.entete[i] = Lire32(m.octets, 4 * i);
  const std::int32_t* e = m.entete;
  v.Verifier(e[MAGIE] == 0x32504449 && e[VERSION] == 8, chemin + " : magie IDP2 et version 8");
  // A frame has a 40-byte head, made of three scale floats, three translation floats and a 16-byte
  // name, then 4 bytes per vertex.
  v.Verifier(e[TAILLE_FRAME] == 40 + 4 * e[SOMMETS], chemin + " : taille de frame");
  v.Verifier(e[FRAMES] >= 2, chemin + " : au moins deux frames");
  // The sections follow each other without gap up to the end of the file.
  const bool enchaine =
      e[OFS_PEAUX] == 68 && e[OFS_COORDS] == e[OFS_PEAUX] + 64 * e[PEAUX] &&
      e[OFS_TRIANGLES] == e[OFS_COORDS] + 4 * e[COORDS] && e[OFS_FRAMES] == e[OFS_TRIANGLES] + 12 * e[TRIANGLES] &&
      e[OFS_COMMANDES] == e[OFS_FRAMES] + e[TAILLE_FRAME] * e[FRAMES] &&
      e[OFS_FIN] == e[OFS_COMMANDES] + 4 * e[COMMANDES] && e[OFS_FIN] == static_cast<std::int32_t>(m.octets.size());
  v.Verifier(enchaine, chemin + " : decalages des sections");
  // The loops below address the file through these offsets, so they must not run when the sections
  // do not line up.
  if (!enchaine) return false;
  bool bornes = true;
  for (int c = 0; c < e[COORDS]; ++c) {
    // Texture coordinates are signed in the file; without the cast a negative one would read as a
    // large positive number.
    const auto s = static_cast<std::int16_t>(Lire16(m.octets, e[OFS_COORDS] + 4 * c));
    const auto t = static_cast<std::int16_t>(Lire16(m.octets, e[OFS_COORDS] + 4 * c + 2));
    // The far edge itself is accepted, so s may equal the skin's width and t its height.
    bornes = bornes && s >= 0 && s <= e[LARGEUR] && t >= 0 && t <= e[HAUTEUR];
  }
  for (int t = 0; t < e[TRIANGLES]; ++t)
    for (int k = 0; k < 3; ++k) {
      // A triangle is six 16-bit indices: three vertices, then three texture coordinates starting
      // at byte 6.
      bornes = bornes && Lire16(m.octets, e[OFS_TRIANGLES] + 12 * t + 2 * k) < e[SOMMETS];
      bornes = bornes && Lire16(m.octets, e[OFS_TRIANGLES] + 12 * t + 6 + 2 * k) < e[COORDS];
    }
  for (int f = 0; f < e[FRAMES]; ++f) {
    const std::size_t base = e[OFS_FRAMES] + static_cast<std::size_t>(f) * e[TAILLE_FRAME];
    std::vector<std::array<double, 3>> sommets;
    for (int s = 0; s < e[SOMMETS]; ++s) {
      std::array<double, 3> p;
      // Positions are stored as one byte per axis and restored with the frame's own scale and
      // translation: byte 100 with scale 0.1 and translation -5 gives 5.
      for (int k = 0; k < 3; ++k)
        p[k] = m.octets[base + 40 + 4 * s + k] * LireFlottant(m.octets, base + 4 * k) +
               LireFlottant(m.octets, base + 12 + 4 * k);
      // The fourth byte of a vertex is its index in the table of 162 normals, so 161 is the
      // highest allowed.
      bornes = bornes && m.octets[base + 40 + 4 * s + 3] < 162;
      sommets.push_back(p);
    }
    m.frames.push_back(sommets);
  }
  // GL commands: strips or fans of valid vertices, ending with the single 0 word at the end.
  std::size_t p = e[OFS_COMMANDES];
  for (std::int32_t n; (n = Lire32(m.octets, p)) != 0 && bornes;) {
    p += 4;
    // The sign of the count tells a strip from a fan, and its absolute value is the number of
    // vertices. Each takes 12 bytes, two texture floats and then the vertex index at byte 8. The
    // size test is strict because the closing 0 must still follow.
    for (int i = 0; i < std::abs(n) && bornes; ++i, p += 12)
      bornes = p + 12 < m.octets.size() && Lire32(m.octets, p + 8) >= 0 && Lire32(m.octets, p + 8) < e[SOMMETS];
  }
  // After the loop p stands on the 0 word, which has to be the last 4 bytes of the file.
  v.Verifier(bornes && p + 4 == m.octets.size(),
             chemin + " : indices, coordonnees, normales et commandes GL dans les bornes");
  return bornes;
}

struct Boite {
  // The limits start inverted, so the first vertex sets both. With no vertices the extent stays
  // hugely negative and fails the size ranges.
  double bas[3] = {1e30, 1e30, 1e30}, haut[3] = {-1e30, -1e30, -1e30};
  double Etendue(int k) const { return haut[k] - bas[k]; }
  double Centre(int k) const { return (haut[k] + bas[k]) / 2; }
};

Boite Englobante(const std::vector<std::array<double, 3>>& sommets) {
  Boite b;
  for (const auto& p : sommets)
    for (int k = 0; k < 3; ++k) {
      b.bas[k] = std::min(b.bas[k], p[k]);
      b.haut[k] = std::max(b.haut[k], p[k]);
    }
  return b;
}

// Signed volume with the corners in stored order: negative when they run clockwise seen from outside,
// which the game's reversed emission (2, 1, 0) turns into front faces.
double VolumeSigne(const Modele& m, int frame) {
  double volume = 0.0;
  const auto& p = m.frames[frame];
  for (int t = 0; t < m.entete[TRIANGLES]; ++t) {
    const std::size_t base = m.entete[OFS_TRIANGLES] + 12 * static_cast<std::size_t>(t);
    const auto& a = p[Lire16(m.octets, base)];
    const auto& b = p[Lire16(m.octets, base + 2)];
    const auto& c = p[Lire16(m.octets, base + 4)];
    // Adds the signed volume of the tetrahedron formed by the origin and the triangle. Corners (1
    // 0 0), (0 1 0), (0 0 1) run counterclockwise seen from outside and give +1/6. For a closed
    // surface the total does not depend on where the origin lies.
    volume +=
        (a[0] * (b[1] * c[2] - b[2] * c[1]) - a[1] * (b[0] * c[2] - b[2] * c[0]) + a[2] * (b[0] * c[1] - b[1] * c[0])) /
        6.0;
  }
  return volume;
}

bool Entre(double v, double bas, double haut) { return v >= bas && v <= haut; }

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  const std::string racine = std::string(argv[1]) + "/data/modeles/";
  Verification v;

  Modele cle;
  if (Lire(racine + "cle.md2", cle, v)) {
    const Boite b = Englobante(cle.frames[1]);
    // Drawn at scale 0.03: 0.3 to 0.42 of a cell tall, standing on z = 0, about the z axis.
    v.Verifier(Entre(b.Etendue(2) * 0.03, 0.30, 0.42), "cle : hauteur hors de 0.30..0.42 case");
    v.Verifier(std::fabs(b.bas[2]) < 0.3, "cle : le point le plus bas doit etre pres de z = 0");
    v.Verifier(std::fabs(b.Centre(0)) < 1.5 && std::fabs(b.Centre(1)) < 1.5, "cle : centree sur l'axe z");
    v.Verifier(VolumeSigne(cle, 1) < 0.0, "cle : triangles dans le mauvais sens (invisibles faces cachees)");
  }
  Modele diamant;
  if (Lire(racine + "bonus/diams.md2", diamant, v)) {
    // The gem is measured in model units without a drawing scale, and it is centred on the origin
    // in height too, whereas the key stands on z = 0.
    const Boite b = Englobante(diamant.frames[1]);
    v.Verifier(Entre(b.Etendue(0), 2.2, 2.8) && Entre(b.Etendue(1), 2.2, 2.8), "diamant : largeur hors de 2.2..2.8");
    v.Verifier(std::fabs(b.Centre(0)) < 0.2 && std::fabs(b.Centre(1)) < 0.2 && std::fabs(b.Centre(2)) < 0.4,
               "diamant : centre loin de l'origine");
    v.Verifier(VolumeSigne(diamant, 1) < 0.0, "diamant : triangles dans le mauvais sens");
  }
  Modele piege;
  if (Lire(racine + "piege_anim.md2", piege, v)) {
    // Both frames are measured because the spikes move between them: frame 0 has them drawn in,
    // frame 1 has them out.
    const Boite rentre = Englobante(piege.frames[0]), sorti = Englobante(piege.frames[1]);
    // The range brackets a plate running from -DEMI_PLAQUE to +DEMI_PLAQUE, which is 8 units wide.
    v.Verifier(Entre(sorti.Etendue(0), 7.0, 9.0) && Entre(sorti.Etendue(1), 7.0, 9.0),
               "piege : plaque de 7 a 9 unites");
    v.Verifier(std::fabs(rentre.bas[2]) < 0.05 && std::fabs(sorti.bas[2]) < 0.05, "piege : plaque posee sur z = 0");
    // The box includes the plate, so its thickness has to stay under this limit as well.
    v.Verifier(rentre.haut[2] < 0.5, "piege : frame 0, les pointes doivent etre rentrees");
    v.Verifier(Entre(sorti.haut[2], 2.5, 4.0), "piege : frame 1, pointes d'environ 3 unites");
  }
  return v.Code();
}
