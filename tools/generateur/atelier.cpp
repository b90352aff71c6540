// Output of the generated files, the picture encoders included (stb for PNG, JPEG and TGA, our own BMP).
#include "atelier.h"

#include <filesystem>
#include <fstream>
#include <stdexcept>

#include <stb_image_write.h>

#include "octets.h"

namespace {

// Turns pictures, bytes and text into files under one root folder. EcrireImage picks an encoder
// from the extension, gathers the encoded file in memory and hands it to EcrireOctets, which all
// writes pass through. Each written picture is then kept in m_vignettes, where ImageEcrite can
// find it by file name, so a picture must be written before it is asked for.
std::string Extension(const std::string& chemin) { return std::filesystem::path(chemin).extension().string(); }

// BMP as SDL_LoadBMP expects it: 24 bits, rows bottom-up on disk, each padded to 4 bytes.
std::vector<std::uint8_t> EncoderBmp(const Image& image) {
  const int l = image.Largeur(), h = image.Hauteur();
  // Rounds the row up to a multiple of 4: a width of 5 takes 15 bytes and is padded to 16.
  const int pas = (l * 3 + 3) & ~3;
  // The pixels start after 54 bytes: 14 of file header and 40 of picture header.
  const std::uint32_t tailleDonnees = static_cast<std::uint32_t>(pas * h), enTete = 54;
  std::vector<std::uint8_t> o;
  o.push_back('B');
  o.push_back('M');
  Mot32(o, enTete + tailleDonnees);
  Mot32(o, 0);
  Mot32(o, enTete);
  Mot32(o, 40);  // BITMAPINFOHEADER
  Mot32(o, static_cast<std::uint32_t>(l));
  // A positive height is what declares the rows as bottom-up, matching the loop below.
  Mot32(o, static_cast<std::uint32_t>(h));
  Mot16(o, 1);
  Mot16(o, 24);
  Mot32(o, 0);  // no compression
  Mot32(o, tailleDonnees);
  Mot32(o, 2835);  // 72 dpi, in pixels per metre
  Mot32(o, 2835);
  Mot32(o, 0);
  Mot32(o, 0);
  const std::vector<std::uint8_t> rgb = image.Octets(3);
  for (int y = h - 1; y >= 0; --y) {
    for (int x = 0; x < l; ++x) {
      const std::size_t i = (static_cast<std::size_t>(y) * l + x) * 3;
      o.push_back(rgb[i + 2]);
      o.push_back(rgb[i + 1]);
      o.push_back(rgb[i]);
    }
    for (int p = l * 3; p < pas; ++p) o.push_back(0);
  }
  return o;
}

// Callback for stb, which may deliver a file in several pieces; each one is appended to the vector
// passed as context.
void AjouterOctets(void* contexte, void* donnees, int taille) {
  auto* sortie = static_cast<std::vector<std::uint8_t>*>(contexte);
  const auto* d = static_cast<const std::uint8_t*>(donnees);
  sortie->insert(sortie->end(), d, d + taille);
}

// The comparison is exact: ".PNG" or ".jpeg" ends in the exception.
std::vector<std::uint8_t> Encoder(const std::string& extension, const Image& image) {
  const int l = image.Largeur(), h = image.Hauteur();
  std::vector<std::uint8_t> sortie;
  if (extension == ".bmp") return EncoderBmp(image);
  if (extension == ".png")
    stbi_write_png_to_func(AjouterOctets, &sortie, l, h, 4, image.Octets(4).data(), l * 4);
  else if (extension == ".jpg")
    stbi_write_jpg_to_func(AjouterOctets, &sortie, l, h, 3, image.Octets(3).data(), 92);
  else if (extension == ".tga")
    stbi_write_tga_to_func(AjouterOctets, &sortie, l, h, 4, image.Octets(4).data());
  else
    throw std::runtime_error("format d'image inconnu : " + extension);
  return sortie;
}

}  // namespace

Atelier::Atelier(std::string racine) : m_racine(std::move(racine)) {
  // Uncompressed TGA: simplest for any reader, and the skins are small.
  stbi_write_tga_with_rle = 0;
}

std::string Atelier::Chemin(const std::string& relatif) const {
  const std::filesystem::path chemin = std::filesystem::path(m_racine) / relatif;
  std::filesystem::create_directories(chemin.parent_path());
  return chemin.string();
}

void Atelier::EcrireImage(const std::string& relatif, const Image& image) {
  EcrireOctets(relatif, Encoder(Extension(relatif), image));
  // Reached only if the write did not throw. The folder is dropped from the name, so pictures with
  // the same file name in two folders share it and ImageEcrite returns the first.
  m_vignettes.push_back(Vignette{std::filesystem::path(relatif).filename().string(), image});
}

// The reference points into m_vignettes: adding another picture may reallocate the vector and
// leave it dangling, so copy the image if it must outlive that.
const Image& Atelier::ImageEcrite(const std::string& nom) const {
  for (const Vignette& v : m_vignettes)
    if (v.nom == nom) return v.image;
  throw std::runtime_error("image pas encore ecrite : " + nom);
}

void Atelier::EcrireOctets(const std::string& relatif, const std::vector<std::uint8_t>& octets) const {
  std::ofstream fichier(Chemin(relatif), std::ios::binary);
  fichier.write(reinterpret_cast<const char*>(octets.data()), static_cast<std::streamsize>(octets.size()));
  // A failed opening is caught here too, since writing to a stream in error leaves it in error.
  if (!fichier) throw std::runtime_error("ecriture impossible : " + relatif);
}

void Atelier::EcrireTexte(const std::string& relatif, const std::string& texte) const {
  EcrireOctets(relatif, std::vector<std::uint8_t>(texte.begin(), texte.end()));
}
