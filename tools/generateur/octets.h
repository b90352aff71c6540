// Little-endian integers appended to a byte buffer, as the BMP and WAV headers store them.
#ifndef GENERATEUR_OCTETS_H
#define GENERATEUR_OCTETS_H

#include <cstdint>
#include <vector>

inline void Mot16(std::vector<std::uint8_t>& octets, std::uint16_t valeur) {
  octets.push_back(static_cast<std::uint8_t>(valeur));
  octets.push_back(static_cast<std::uint8_t>(valeur >> 8));
}

inline void Mot32(std::vector<std::uint8_t>& octets, std::uint32_t valeur) {
  for (int i = 0; i < 4; ++i) octets.push_back(static_cast<std::uint8_t>(valeur >> (8 * i)));
}

#endif
