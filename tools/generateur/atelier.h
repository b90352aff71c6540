// Where the generated files go: creates folders, writes pictures in the formats the game reads, keeps a
// copy of every picture for the review sheet.
#ifndef GENERATEUR_ATELIER_H
#define GENERATEUR_ATELIER_H

#include "image.h"

#include <cstdint>
#include <string>
#include <vector>

class Atelier {
 public:
  explicit Atelier(std::string racine);

  // Full path of a file given relative to the repository root; its folder is created.
  std::string Chemin(const std::string& relatif) const;

  // The format follows the extension: .png (RGBA), .jpg (RGB, quality 92), .tga (RGBA, uncompressed),
  // .bmp (24-bit BGR). The picture is also kept for the review sheet.
  void EcrireImage(const std::string& relatif, const Image& image);

  // Adds a picture to the review sheet only (renders of the models).
  void Montrer(const std::string& nom, const Image& image) { m_vignettes.push_back(Vignette{nom, image}); }
  // The picture written under that file name (for example "cle.tga"); throws if there is none.
  const Image& ImageEcrite(const std::string& nom) const;

  void EcrireOctets(const std::string& relatif, const std::vector<std::uint8_t>& octets) const;
  void EcrireTexte(const std::string& relatif, const std::string& texte) const;

  struct Vignette {
    std::string nom;
    Image image;
  };
  const std::vector<Vignette>& Vignettes() const { return m_vignettes; }

 private:
  std::string m_racine;
  std::vector<Vignette> m_vignettes;
};

#endif
