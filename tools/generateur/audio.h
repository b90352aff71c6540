// Sound synthesis shared by the effects and the music: signals, oscillators, envelopes, filters, WAV.
#ifndef GENERATEUR_AUDIO_H
#define GENERATEUR_AUDIO_H

#include <cstdint>
#include <vector>

constexpr int FREQUENCE = 44100;  // samples per second

// Samples from -1 to 1 (full scale) at FREQUENCE.
using Signal = std::vector<double>;

Signal Silence(double secondes);
int Echantillons(double secondes);  // rounded to the nearest sample

// Scales the signal so that its peak is `crete` of full scale (0.891 is -1 dBFS).
void Normaliser(Signal& s, double crete = 0.891);
// Linear fade-in and fade-out, in seconds, so that the sound starts and ends at zero without a click.
void Fondus(Signal& s, double entree, double sortie);

// Oscillators of a phase counted in turns (1.0 = one period).
double Sinus(double phase);
// Band-limited sawtooth and square: harmonics up to `harmoniques` or below Nyquist for `frequence`.
double DentDeScie(double phase, double frequence, int harmoniques);
double Carre(double phase, double frequence, int harmoniques);

// Attack-decay envelope: linear rise over `attaque` seconds, then exp(-t / `chute`).
double Enveloppe(double t, double attaque, double chute);

// Note frequency in Hz from a MIDI note number (69 = A4 = 440 Hz).
double FrequenceNote(double note);

// Filters keeping their state between samples.
class PasseBas {
 public:
  explicit PasseBas(double coupure) { Regler(coupure); }
  void Regler(double coupure);
  double Filtrer(double x);

 private:
  double m_coefficient = 0.0, m_sortie = 0.0;
};

// Resonant band-pass (constant peak gain), retunable per sample for sweeps.
class PasseBande {
 public:
  PasseBande(double centre, double q) { Regler(centre, q); }
  void Regler(double centre, double q);
  double Filtrer(double x);

 private:
  double m_b0 = 0, m_b2 = 0, m_a1 = 0, m_a2 = 0, m_x1 = 0, m_x2 = 0, m_y1 = 0, m_y2 = 0;
};

// 16-bit PCM WAV, one channel per signal given (1 or 2 signals of the same length).
std::vector<std::uint8_t> EncoderWav(const std::vector<Signal>& canaux);

#endif
