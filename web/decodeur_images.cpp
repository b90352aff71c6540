// The page's JPEG decoder, run in a worker: the game's own stb_image decoding, its pixels handed back as an
// uncompressed TGA file, which the game's loader then reads with no decoding work.
#include <emscripten.h>

#include <cstdlib>
#include <cstring>

#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#define STBI_ONLY_JPEG
#include <stb_image.h>

namespace {

const int CANAUX_RGBA = 4;
const int TAILLE_ENTETE_TGA = 18;
const int COTE_MAX_TGA = 0xFFFF;  // pixels: the format's 16-bit width and height
const unsigned char TGA_COULEURS_BRUTES = 2;
const unsigned char TGA_BITS_PAR_PIXEL = 32;
const unsigned char TGA_HAUT_EN_PREMIER = 0x20;  // first row stored is the picture's top row
const unsigned char TGA_BITS_ALPHA = 8;

void EcrireMot(unsigned char* ou, int valeur) {
  ou[0] = static_cast<unsigned char>(valeur & 0xFF);
  ou[1] = static_cast<unsigned char>((valeur >> 8) & 0xFF);
}

}  // namespace

extern "C" {

// The JPEG of taille bytes as a TGA file (blue, green, red, alpha per pixel, top row first), malloc'ed, its
// size in *tailleTga; nullptr when the JPEG does not decode or is too large for the format: the game then
// decodes the file itself and reports it as it would.
EMSCRIPTEN_KEEPALIVE unsigned char* images_jpeg_en_tga(const unsigned char* octets, int taille, int* tailleTga) {
  int largeur = 0, hauteur = 0, canaux = 0;
  unsigned char* pixels = stbi_load_from_memory(octets, taille, &largeur, &hauteur, &canaux, CANAUX_RGBA);
  if (pixels == nullptr) return nullptr;
  if (largeur > COTE_MAX_TGA || hauteur > COTE_MAX_TGA) {
    stbi_image_free(pixels);
    return nullptr;
  }
  const size_t nombrePixels = static_cast<size_t>(largeur) * hauteur;
  unsigned char* tga = static_cast<unsigned char*>(std::malloc(TAILLE_ENTETE_TGA + nombrePixels * CANAUX_RGBA));
  if (tga != nullptr) {
    std::memset(tga, 0, TAILLE_ENTETE_TGA);
    tga[2] = TGA_COULEURS_BRUTES;
    EcrireMot(tga + 12, largeur);
    EcrireMot(tga + 14, hauteur);
    tga[16] = TGA_BITS_PAR_PIXEL;
    tga[17] = TGA_HAUT_EN_PREMIER | TGA_BITS_ALPHA;
    unsigned char* sortie = tga + TAILLE_ENTETE_TGA;
    for (size_t i = 0; i < nombrePixels; ++i) {
      const unsigned char* rgba = pixels + i * CANAUX_RGBA;
      unsigned char* bgra = sortie + i * CANAUX_RGBA;
      bgra[0] = rgba[2];
      bgra[1] = rgba[1];
      bgra[2] = rgba[0];
      bgra[3] = rgba[3];
    }
    *tailleTga = TAILLE_ENTETE_TGA + static_cast<int>(nombrePixels * CANAUX_RGBA);
  }
  stbi_image_free(pixels);
  return tga;
}

}  // extern "C"
