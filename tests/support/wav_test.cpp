// Test support: WAV files in memory.
#include "wav_test.h"

#include <cstdint>

namespace {

// Lowest byte first, the order RIFF wants, whatever the host's own.
void Ajouter32(std::string& s, uint32_t v) {
  for (int i = 0; i < 4; ++i) s.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

void Ajouter16(std::string& s, uint16_t v) {
  s.push_back(static_cast<char>(v & 0xFF));
  s.push_back(static_cast<char>(v >> 8));
}

}  // namespace

std::string WavCarre(int millisecondes, int amplitude) {
  const uint32_t frequence = 44100;
  // Whole frames only; 44100 times the length must fit 32 bits, so at most 97391 ms. 10 ms gives
  // 441 frames.
  const uint32_t echantillons = frequence * static_cast<uint32_t>(millisecondes) / 1000;
  const uint32_t octets = echantillons * 4;
  std::string wav = "RIFF";
  // Bytes after this field: 36 of header, then the samples.
  Ajouter32(wav, 36 + octets);
  wav += "WAVEfmt ";
  Ajouter32(wav, 16);
  Ajouter16(wav, 1);  // PCM
  Ajouter16(wav, 2);  // stereo
  Ajouter32(wav, frequence);
  Ajouter32(wav, frequence * 4);
  Ajouter16(wav, 4);
  Ajouter16(wav, 16);
  wav += "data";
  Ajouter32(wav, octets);
  for (uint32_t i = 0; i < echantillons; ++i) {
    // The sign flips every 50 frames, starting negative: a 441 Hz tone.
    const int16_t valeur = static_cast<int16_t>((i / 50) % 2 ? amplitude : -amplitude);
    Ajouter16(wav, static_cast<uint16_t>(valeur));
    Ajouter16(wav, static_cast<uint16_t>(valeur));
  }
  return wav;
}
