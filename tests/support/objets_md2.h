// Test support: tiny MD2 model files written by the tests, and where their fields lie to damage them.
#ifndef VIRELUNE_TESTS_OBJETS_MD2_H
#define VIRELUNE_TESTS_OBJETS_MD2_H

#include <cstdint>
#include <string>
#include <vector>

#include "vecteur3D.h"

// Helpers of the level objects' tests, kept apart from the other test helpers.
namespace objets {

// Byte offsets of the header fields.
enum ChampMD2 {
  MD2_MAGIC = 0,
  MD2_VERSION = 4,
  MD2_LARGEUR_PEAU = 8,
  MD2_HAUTEUR_PEAU = 12,
  MD2_TAILLE_FRAME = 16,
  MD2_NB_PEAUX = 20,
  MD2_NB_SOMMETS = 24,
  MD2_NB_COORD_TEXTURE = 28,
  MD2_NB_TRIANGLES = 32,
  MD2_NB_COMMANDES_GL = 36,
  MD2_NB_FRAMES = 40,
  MD2_OFFSET_PEAUX = 44,
  MD2_OFFSET_COORD_TEXTURE = 48,
  MD2_OFFSET_TRIANGLES = 52,
  MD2_OFFSET_FRAMES = 56,
  MD2_OFFSET_COMMANDES_GL = 60,
  MD2_OFFSET_FIN = 64,
};

struct SommetTest {
  std::uint8_t x, y, z, normale;
};

struct FrameTest {
  float echelle[3];
  float translation[3];
  std::vector<SommetTest> sommets;
};

struct TriangleTest {
  std::uint16_t sommets[3];
  std::uint16_t coordTexture[3];
};

// An MD2 model laid out as exporters write it: header, skins, texture coordinates, triangles, frames,
// GL commands, each section right after the one before.
struct ModeleTestMD2 {
  std::int32_t largeurPeau = 64;
  std::int32_t hauteurPeau = 32;
  int nbPeaux = 1;
  std::vector<std::int16_t> coordTexture;  // s, t pairs
  std::vector<TriangleTest> triangles;
  std::vector<FrameTest> frames;
  std::vector<std::int32_t> commandesGL;

  // The file's bytes.
  std::string Octets() const;
  // Offsets of the sections in Octets().
  std::int32_t OffsetCoordTexture() const;
  std::int32_t OffsetTriangles() const;
  std::int32_t OffsetFrames() const;
  std::int32_t OffsetCommandesGL() const;
  std::int32_t TailleFichier() const;

  // The position GL must receive for vertex i of frame f: (byte x scale + translate) x echelle.
  Vecteur3D Position(int f, int i, float echelle) const;
};

// Four vertices, four texture coordinates, two triangles, three frames with distinct scales,
// translations, positions and normals, four GL command words.
ModeleTestMD2 PetitModele();

// Writes a little-endian 32-bit integer over the bytes at offset.
std::string AvecEntier(std::string octets, std::int32_t offset, std::int32_t valeur);
// Writes one byte at offset.
std::string AvecOctet(std::string octets, std::int32_t offset, std::uint8_t valeur);

}  // namespace objets

#endif
