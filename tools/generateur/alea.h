// Deterministic pseudo-random numbers (xorshift64*), so every run of the generator draws the same values.
#ifndef GENERATEUR_ALEA_H
#define GENERATEUR_ALEA_H

#include <cstdint>

class Alea {
 public:
  // Any seed works; zero is replaced because xorshift would stay at zero for ever.
  explicit Alea(std::uint64_t graine) : m_etat(graine ? graine : 0x9E3779B97F4A7C15ull) {}

  std::uint32_t Suivant() {
    m_etat ^= m_etat >> 12;
    m_etat ^= m_etat << 25;
    m_etat ^= m_etat >> 27;
    return static_cast<std::uint32_t>((m_etat * 0x2545F4914F6CDD1Dull) >> 32);
  }

  // Uniform in [0, 1).
  double Reel() { return Suivant() / 4294967296.0; }

  // Uniform in [a, b).
  double Entre(double a, double b) { return a + (b - a) * Reel(); }

 private:
  std::uint64_t m_etat;
};

#endif
