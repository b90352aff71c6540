// Signal helpers, band-limited oscillators, one-pole and biquad filters, and the WAV encoder.
#include "audio.h"

#include <algorithm>
#include <cmath>

#include "octets.h"

// Builds sounds as vectors of doubles, one per sample at FREQUENCE, and packs them into a 16-bit
// WAV. Oscillators and envelopes are pure functions of phase or time, whereas the two filters
// carry state from sample to sample: call Regler before Filtrer, then feed the samples in order.
// EncoderWav clips at 1 in either direction, so levels need settling beforehand, for instance with
// Normaliser.
Signal Silence(double secondes) { return Signal(static_cast<std::size_t>(Echantillons(secondes)), 0.0); }

int Echantillons(double secondes) { return static_cast<int>(std::lround(secondes * FREQUENCE)); }

void Normaliser(Signal& s, double crete) {
  double maximum = 0.0;
  for (double v : s) maximum = std::max(maximum, std::fabs(v));
  // A silent signal is left as it is, which avoids dividing by zero.
  if (maximum > 0.0)
    for (double& v : s) v *= crete / maximum;
}

void Fondus(Signal& s, double entree, double sortie) {
  const std::size_t n = s.size(), ne = static_cast<std::size_t>(Echantillons(entree)),
                    ns = static_cast<std::size_t>(Echantillons(sortie));
  for (std::size_t i = 0; i < ne && i < n; ++i) s[i] *= static_cast<double>(i) / ne;
  // Runs backwards from the end, so the very last sample becomes 0. If the two fades overlap,
  // their gains multiply.
  for (std::size_t i = 0; i < ns && i < n; ++i) s[n - 1 - i] *= static_cast<double>(i) / ns;
}

double Sinus(double phase) { return std::sin(2.0 * M_PI * phase); }

// Phase counts in cycles, not radians. Harmonics stop below half the sample rate, since higher
// ones would fold back as false tones.
double DentDeScie(double phase, double frequence, int harmoniques) {
  double somme = 0.0;
  for (int k = 1; k <= harmoniques && k * frequence < FREQUENCE / 2.0; ++k) somme += Sinus(k * phase) / k;
  return somme * (2.0 / M_PI);
}

double Carre(double phase, double frequence, int harmoniques) {
  double somme = 0.0;
  // Only odd harmonics make a square wave, hence the step of 2.
  for (int k = 1; k <= harmoniques && k * frequence < FREQUENCE / 2.0; k += 2) somme += Sinus(k * phase) / k;
  return somme * (4.0 / M_PI);
}

double Enveloppe(double t, double attaque, double chute) {
  if (t < 0.0) return 0.0;
  if (t < attaque) return t / attaque;
  // Falls from 1 at the end of the attack to about 0.37 after chute seconds more.
  return std::exp(-(t - attaque) / chute);
}

// Note 69 gives 440 Hz, and 12 notes more double it: 81 gives 880 Hz.
double FrequenceNote(double note) { return 440.0 * std::pow(2.0, (note - 69.0) / 12.0); }

void PasseBas::Regler(double coupure) { m_coefficient = 1.0 - std::exp(-2.0 * M_PI * coupure / FREQUENCE); }

double PasseBas::Filtrer(double x) {
  // Moves the output a fixed fraction of the way toward the input, so fast changes are smoothed
  // out.
  m_sortie += m_coefficient * (x - m_sortie);
  return m_sortie;
}

void PasseBande::Regler(double centre, double q) {
  // Audio EQ cookbook band-pass with 0 dB peak gain.
  const double w = 2.0 * M_PI * centre / FREQUENCE, alpha = std::sin(w) / (2.0 * q), a0 = 1.0 + alpha;
  m_b0 = alpha / a0;
  m_b2 = -alpha / a0;
  m_a1 = -2.0 * std::cos(w) / a0;
  m_a2 = (1.0 - alpha) / a0;
}

double PasseBande::Filtrer(double x) {
  const double y = m_b0 * x + m_b2 * m_x2 - m_a1 * m_y1 - m_a2 * m_y2;
  // The older value must be shifted before the newer one is overwritten.
  m_x2 = m_x1;
  m_x1 = x;
  m_y2 = m_y1;
  m_y1 = y;
  return y;
}

// Needs at least one channel, and no channel shorter than the first, whose length sets the count.
std::vector<std::uint8_t> EncoderWav(const std::vector<Signal>& canaux) {
  const auto nbCanaux = static_cast<std::uint16_t>(canaux.size());
  const auto n = static_cast<std::uint32_t>(canaux[0].size());
  const std::uint32_t octetsDonnees = n * nbCanaux * 2;
  std::vector<std::uint8_t> o;
  auto etiquette = [&o](const char* e) {
    for (int i = 0; i < 4; ++i) o.push_back(static_cast<std::uint8_t>(e[i]));
  };
  etiquette("RIFF");
  // The 36 bytes are the header after this size field: 4 + 24 + 8.
  Mot32(o, 36 + octetsDonnees);
  etiquette("WAVE");
  etiquette("fmt ");
  Mot32(o, 16);
  Mot16(o, 1);  // PCM
  Mot16(o, nbCanaux);
  Mot32(o, FREQUENCE);
  Mot32(o, FREQUENCE * nbCanaux * 2);
  Mot16(o, static_cast<std::uint16_t>(nbCanaux * 2));
  Mot16(o, 16);
  etiquette("data");
  Mot32(o, octetsDonnees);
  for (std::uint32_t i = 0; i < n; ++i)
    for (const Signal& c : canaux) {
      // Clamping comes first because a value beyond 1 would wrap round in 16 bits and change sign.
      const long v = std::lround(std::clamp(c[i], -1.0, 1.0) * 32767.0);
      Mot16(o, static_cast<std::uint16_t>(static_cast<std::int16_t>(v)));
    }
  return o;
}
