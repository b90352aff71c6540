// Test support: building tiny MD2 files byte by byte.
#include "objets_md2.h"

#include <cstring>

namespace objets {

namespace {

// Serialises a small model into the bytes of an MD2 file, and patches such bytes for tests that
// need altered ones. Each section offset is computed from the one before, starting after the
// 68-byte header of 17 four-byte words. Octets writes the sections in that same order, so a change
// to a section's size or place must be made in both the offsets and the writer. Position gives the
// decoded vertex to compare with what is drawn.
const std::int32_t TAILLE_ENTETE = 68;

// Shifting instead of copying memory puts the low byte first on a host of either byte order: 68
// gives 44 00 00 00 in hexadecimal.
void Ajoute32(std::string& octets, std::uint32_t valeur) {
  for (int i = 0; i < 4; ++i) octets.push_back(static_cast<char>((valeur >> (8 * i)) & 0xFF));
}

void Ajoute16(std::string& octets, std::uint16_t valeur) {
  octets.push_back(static_cast<char>(valeur & 0xFF));
  octets.push_back(static_cast<char>(valeur >> 8));
}

// The bit pattern is copied, not the value converted: 1.0f is written as 00 00 80 3F.
void AjouteFlottant(std::string& octets, float valeur) {
  std::uint32_t bits;
  std::memcpy(&bits, &valeur, sizeof bits);
  Ajoute32(octets, bits);
}

// The field has a fixed width: a short name is padded with zeros, and a longer one is cut, leaving
// no final zero.
void AjouteNom(std::string& octets, const std::string& nom, size_t taille) {
  std::string champ = nom;
  champ.resize(taille, '\0');
  octets += champ;
}

// Frame 0 speaks for the whole model: the offsets hold when every frame has as many vertices.
int NbSommets(const ModeleTestMD2& m) { return m.frames.empty() ? 0 : static_cast<int>(m.frames[0].sommets.size()); }

}  // namespace

// Each skin name takes 64 bytes, so one skin puts the texture coordinates at 68 + 64 = 132.
std::int32_t ModeleTestMD2::OffsetCoordTexture() const { return TAILLE_ENTETE + 64 * nbPeaux; }

std::int32_t ModeleTestMD2::OffsetTriangles() const {
  return OffsetCoordTexture() + 2 * static_cast<std::int32_t>(coordTexture.size());
}

// A triangle is six 16-bit indices, 12 bytes. For PetitModele: 132 + 2 x 8 = 148, then 148 + 12 x
// 2 = 172.
std::int32_t ModeleTestMD2::OffsetFrames() const {
  return OffsetTriangles() + 12 * static_cast<std::int32_t>(triangles.size());
}

// A frame has 12 bytes of scale, 12 of translation, 16 of name and 4 per vertex. With four
// vertices and three frames: 172 + 56 x 3 = 340.
std::int32_t ModeleTestMD2::OffsetCommandesGL() const {
  return OffsetFrames() + (40 + 4 * NbSommets(*this)) * static_cast<std::int32_t>(frames.size());
}

std::int32_t ModeleTestMD2::TailleFichier() const {
  return OffsetCommandesGL() + 4 * static_cast<std::int32_t>(commandesGL.size());
}

std::string ModeleTestMD2::Octets() const {
  std::string octets;
  // The order must match ChampMD2: entry k lies at byte 4 x k. Texture coordinates are counted
  // here in pairs, but in single values by the offsets.
  const std::int32_t entete[17] = {0x32504449,
                                   8,
                                   largeurPeau,
                                   hauteurPeau,
                                   40 + 4 * NbSommets(*this),
                                   nbPeaux,
                                   NbSommets(*this),
                                   static_cast<std::int32_t>(coordTexture.size() / 2),
                                   static_cast<std::int32_t>(triangles.size()),
                                   static_cast<std::int32_t>(commandesGL.size()),
                                   static_cast<std::int32_t>(frames.size()),
                                   TAILLE_ENTETE,
                                   OffsetCoordTexture(),
                                   OffsetTriangles(),
                                   OffsetFrames(),
                                   OffsetCommandesGL(),
                                   TailleFichier()};
  for (std::int32_t champ : entete) Ajoute32(octets, static_cast<std::uint32_t>(champ));
  for (int i = 0; i < nbPeaux; ++i) AjouteNom(octets, "peau" + std::to_string(i) + ".pcx", 64);
  for (std::int16_t c : coordTexture) Ajoute16(octets, static_cast<std::uint16_t>(c));
  for (const TriangleTest& t : triangles) {
    for (std::uint16_t s : t.sommets) Ajoute16(octets, s);
    for (std::uint16_t c : t.coordTexture) Ajoute16(octets, c);
  }
  for (size_t f = 0; f < frames.size(); ++f) {
    for (float e : frames[f].echelle) AjouteFlottant(octets, e);
    for (float t : frames[f].translation) AjouteFlottant(octets, t);
    AjouteNom(octets, "frame" + std::to_string(f), 16);
    for (const SommetTest& s : frames[f].sommets) {
      octets.push_back(static_cast<char>(s.x));
      octets.push_back(static_cast<char>(s.y));
      octets.push_back(static_cast<char>(s.z));
      octets.push_back(static_cast<char>(s.normale));
    }
  }
  for (std::int32_t mot : commandesGL) Ajoute32(octets, static_cast<std::uint32_t>(mot));
  return octets;
}

// In PetitModele, frame 0, vertex 0 with echelle 1 gives x = 255 x 0.1 - 10 = 15.5, y = 1 and z =
// 10 x 0.5 + 2 = 7. f and i must be valid indices.
Vecteur3D ModeleTestMD2::Position(int f, int i, float echelle) const {
  const FrameTest& frame = frames[f];
  const SommetTest& s = frame.sommets[i];
  return Vecteur3D((s.x * frame.echelle[0] + frame.translation[0]) * echelle,
                   (s.y * frame.echelle[1] + frame.translation[1]) * echelle,
                   (s.z * frame.echelle[2] + frame.translation[2]) * echelle);
}

ModeleTestMD2 PetitModele() {
  ModeleTestMD2 m;
  m.coordTexture = {0, 0, 32, 16, 64, 32, -16, 8};
  // The second triangle pairs vertices 2, 3, 0 with coordinates 3, 2, 1, so mixing up the two
  // index lists shows.
  m.triangles = {{{0, 1, 2}, {0, 1, 2}}, {{2, 3, 0}, {3, 2, 1}}};
  m.frames = {
      {{0.1f, 0.2f, 0.5f}, {-10.0f, 1.0f, 2.0f}, {{255, 0, 10, 0}, {1, 2, 3, 1}, {100, 50, 25, 2}, {7, 200, 9, 161}}},
      {{1.0f, 1.0f, 1.0f}, {0.0f, 0.0f, 0.0f}, {{20, 40, 60, 10}, {30, 10, 0, 20}, {0, 0, 0, 30}, {50, 50, 50, 40}}},
      {{0.5f, 0.5f, 0.5f}, {-1.0f, -2.0f, -3.0f}, {{2, 4, 6, 50}, {8, 10, 12, 60}, {14, 16, 18, 70}, {20, 22, 24, 80}}},
  };
  m.commandesGL = {3, 0, 0, 0};
  return m;
}

// Works on a copy, so the caller's bytes stay intact; offset + 3 must lie within the string.
std::string AvecEntier(std::string octets, std::int32_t offset, std::int32_t valeur) {
  for (int i = 0; i < 4; ++i) {
    octets[offset + i] = static_cast<char>((static_cast<std::uint32_t>(valeur) >> (8 * i)) & 0xFF);
  }
  return octets;
}

std::string AvecOctet(std::string octets, std::int32_t offset, std::uint8_t valeur) {
  octets[offset] = static_cast<char>(valeur);
  return octets;
}

}  // namespace objets
