// Key-framed triangle models and their encoding in the MD2 format (magic IDP2, version 8).
#ifndef GENERATEUR_MD2_H
#define GENERATEUR_MD2_H

#include <array>
#include <cstdint>
#include <string>
#include <vector>

struct Sommet {
  double x, y, z;
};

// Corners counter-clockwise seen from outside, each with its vertex and its texture-coordinate index.
struct Triangle {
  std::array<int, 3> sommets, coords;
};

struct Maillage {
  std::vector<std::array<double, 2>> coords;  // (u, v): fractions of the skin, v counted from its top row
  std::vector<Triangle> triangles;
  std::vector<std::vector<Sommet>> frames;  // model units; every frame has the same vertex count
};

// Vertex normals of one frame: the area-weighted average of the outward normals of the faces around
// each vertex (a vertex used by no face gets +z).
std::vector<Sommet> NormalesSommets(const Maillage& maillage, int frame);

// The complete MD2 file. Triangles are stored clockwise seen from outside, because the game emits the
// corners in the order 2, 1, 0 with back faces culled. Texture t is written as (skin height - row from
// the top), since the game flips the skin picture on upload and divides t by the height without a flip.
// The GL command list holds one three-vertex strip per triangle, then the 0 terminator.
std::vector<std::uint8_t> EncoderMd2(const Maillage& maillage, int largeurPeau, int hauteurPeau,
                                     const std::string& nomPeau, const std::string& nomFrames);

#endif
