// Key-framed MD2 triangle model: loading with every field checked, skin texture, and drawing of frames and blends.
#ifndef VIRELUNE_MODELEMD2_H
#define VIRELUNE_MODELEMD2_H

#include <cstdint>
#include <string>

#include "entetes_gl.h"

// The 68-byte file header, every field a signed 32-bit little-endian integer.
struct EnteteMD2 {
  std::int32_t magic;        // "IDP2"
  std::int32_t version;      // 8
  std::int32_t largeurPeau;  // texels, divisor of s
  std::int32_t hauteurPeau;  // texels, divisor of t
  std::int32_t tailleFrame;  // bytes; not read, frames are 40 + 4 x nbSommets bytes
  std::int32_t nbPeaux;
  std::int32_t nbSommets;  // per frame
  std::int32_t nbCoordTexture;
  std::int32_t nbTriangles;
  std::int32_t nbCommandesGL;  // 32-bit words
  std::int32_t nbFrames;       // also the bound of every frame index
  std::int32_t offsetPeaux;    // bytes from the start of the file
  std::int32_t offsetCoordTexture;
  std::int32_t offsetTriangles;
  std::int32_t offsetFrames;
  std::int32_t offsetCommandesGL;
  std::int32_t offsetFin;  // not read
};

// A skin name, zero-padded; read, not used for drawing.
struct PeauMD2 {
  char nom[64];
};

// Texture coordinate in texels of the skin.
struct CoordTextureMD2 {
  std::int16_t s;
  std::int16_t t;
};

// Corner k of a triangle is vertex sommets[k] with texture coordinate coordTexture[k].
struct TriangleMD2 {
  std::uint16_t sommets[3];
  std::uint16_t coordTexture[3];
};

// Compressed vertex: position bytes, then the index of its normal in ModeleMD2::m_kAnorms.
struct SommetMD2 {
  std::uint8_t v[3];
  std::uint8_t normale;
};

// One key frame: position = byte x echelle + translation, per axis.
struct FrameMD2 {
  float echelle[3];
  float translation[3];
  char nom[16];
  SommetMD2* sommets;  // owned, nbSommets entries
};

class ModeleMD2 {
 public:
  EnteteMD2 m_entete;               // all zero while the model is empty
  PeauMD2* m_peaux;                 // owned
  CoordTextureMD2* m_coordTexture;  // owned
  TriangleMD2* m_triangles;         // owned
  FrameMD2* m_frames;               // owned, each with its owned vertex array
  std::int32_t* m_commandesGL;      // owned; read, not used for drawing
  float m_echelle;                  // uniform scale of every drawn vertex, 1 by default
  GLuint m_texture;                 // skin, 0 = no texture
  int m_frameCourante;              // animation: frame being left
  int m_frameSuivante;              // animation: frame being approached
  float m_interpolation;            // animation: 0 at the current frame, 1 at the next
  float m_vitesse;                  // animation: added to m_interpolation by each animated drawing

  // The standard MD2 table of 162 unit normals.
  static const float m_kAnorms[162][3];

  ModeleMD2();
  ~ModeleMD2();
  ModeleMD2(const ModeleMD2&) = delete;
  ModeleMD2& operator=(const ModeleMD2&) = delete;

  // Replaces the model by the file's. False, and an empty model, when the file cannot be read or
  // anything in it is out of place: wrong magic or version, a count or offset outside the file,
  // a triangle index past its array, a normal byte past the table, a skin side that is not positive.
  bool ChargeModele(const std::string& chemin);
  // Skin from a picture file; a file that cannot be read gives texture 0 (drawn untextured).
  void ChargeTexture(const std::string& chemin);
  void SetEchelle(float echelle);
  // Draws frame n, triangle corners in the order 2, 1, 0; no GL call at all when n is not a frame.
  void AfficheFrame(int n) const;
  // Draws the blend of frames a and b (t = 0: a, 1: b, not clamped), corners in the order 0, 1, 2;
  // no GL call at all when a or b is not a frame.
  void AfficheInterpol(int a, int b, float t) const;
  // Cycles the current frame through debut ... fin - 1 each time the blend factor reaches 1.
  void Animation(int debut, int fin, float vitesse);
  // Blend of the animation state (then advanced by m_vitesse), or frame n (-1 = the current one).
  void AfficheAnim(int frame, bool interpoler, bool);
  // Releases every array; the model is then empty (zero frames) and draws nothing.
  void LibereModele();

  // n is a frame of the loaded model (never true for an empty one).
  bool EstFrame(int n) const;

 private:
  void EmetSommet(const FrameMD2& frame, const TriangleMD2& triangle, int coin) const;
  void EmetSommetInterpole(const FrameMD2& a, const FrameMD2& b, float t, const TriangleMD2& triangle, int coin) const;
  void EmetCoordTexture(const TriangleMD2& triangle, int coin) const;
};

#endif
