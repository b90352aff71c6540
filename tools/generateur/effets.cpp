// The sound effects, each synthesised from a few oscillators, noise and envelopes, then normalised to
// -1 dBFS with short fades.
#include "alea.h"
#include "atelier.h"
#include "audio.h"
#include "sons.h"

#include <cmath>
#include <functional>
#include <string>

namespace {

// Renders `duree` seconds of f(t, noise) into a signal, t in seconds.
Signal Rendre(double duree, const std::function<double(double, double)>& f, std::uint64_t graine) {
  Alea alea(graine);
  Signal s = Silence(duree);
  for (std::size_t i = 0; i < s.size(); ++i) s[i] = f(static_cast<double>(i) / FREQUENCE, alea.Entre(-1.0, 1.0));
  return s;
}

// Phase accumulator for oscillators whose frequency changes over time.
class Phase {
 public:
  double Avancer(double frequence) {
    m_phase += frequence / FREQUENCE;
    m_phase -= std::floor(m_phase);
    return m_phase;
  }

 private:
  double m_phase = 0.0;
};

// Struck bell: frequency modulation with a ratio of 3.5 and a decaying index; bright and clean.
double Cloche(double t, double frequence, double chute) {
  if (t < 0.0) return 0.0;
  const double indice = 2.5 * std::exp(-t * 8.0);
  const double modulante = Sinus(3.5 * frequence * t);
  return Enveloppe(t, 0.002, chute) * Sinus(frequence * t + indice * modulante / (2.0 * M_PI));
}

Signal Rebond() {
  // A soft rubbery thump: a sine dropping from 200 to 60 Hz with a quick wobble, and a tiny click.
  Phase phase;
  PasseBas doux(1200.0);
  return Rendre(
      0.32,
      [&](double t, double bruit) {
        const double f = 60.0 + 140.0 * std::exp(-t * 22.0);
        const double oscillation = 1.0 + 0.10 * std::sin(2.0 * M_PI * 16.0 * t) * std::exp(-t * 9.0);
        const double corps = Enveloppe(t, 0.003, 0.07) * Sinus(phase.Avancer(f * oscillation));
        return corps + 0.4 * doux.Filtrer(bruit) * Enveloppe(t, 0.0005, 0.006);
      },
      1);
}

Signal Creve() {
  // A pop (broadband crack and a low thud), then air hissing out and fading.
  PasseBande sifflement(5000.0, 0.8);
  PasseBas thud(300.0);
  return Rendre(
      0.95,
      [&](double t, double bruit) {
        const double pop = bruit * Enveloppe(t, 0.0005, 0.012) + 1.5 * thud.Filtrer(bruit) * Enveloppe(t, 0.001, 0.04);
        const double air = sifflement.Filtrer(bruit) * Enveloppe(t - 0.01, 0.05, 0.35) * 1.6;
        return pop + air;
      },
      2);
}

Signal Cle() {
  // Two bright bell strokes a fifth apart (E6 then B6), with a high shimmer.
  return Rendre(
      0.9,
      [](double t, double) {
        return Cloche(t, FrequenceNote(88), 0.25) + 0.9 * Cloche(t - 0.085, FrequenceNote(95), 0.3) +
               0.25 * Cloche(t - 0.085, FrequenceNote(107), 0.15);
      },
      3);
}

Signal OuvertureSortie() {
  // A rising arpeggio of C major over two octaves, each note ringing on, with a light tremolo.
  const int notes[] = {72, 76, 79, 84, 88, 91, 96};
  return Rendre(
      1.6,
      [&notes](double t, double) {
        double s = 0.0;
        for (int i = 0; i < 7; ++i) {
          const double u = t - 0.11 * i, f = FrequenceNote(notes[i]);
          if (u < 0.0) continue;
          s += Enveloppe(u, 0.004, 0.45) * (Sinus(f * u) + 0.3 * Sinus(2.0 * f * u) + 0.1 * Sinus(3.01 * f * u));
        }
        return s * (1.0 + 0.15 * std::sin(2.0 * M_PI * 7.0 * t));
      },
      4);
}

Signal SortieFermee() {
  // Two short low buzzes, a dull "no".
  PasseBas sourdine(700.0);
  return Rendre(
      0.5,
      [&](double t, double) {
        const bool premier = t < 0.2;
        const double u = premier ? t : t - 0.26;
        const double porte = (u >= 0.0 && u < 0.17) ? std::min(1.0, std::min(u, 0.17 - u) / 0.01) : 0.0;
        return sourdine.Filtrer(porte * DentDeScie(90.0 * t, 90.0, 30));
      },
      5);
}

Signal DepartNiveau() {
  // A whoosh (noise swept up through a band-pass) under a short brassy call G4 C5 E5 G5.
  PasseBande vent(400.0, 2.0);
  const int notes[] = {67, 72, 76, 79};
  return Rendre(
      1.05,
      [&](double t, double bruit) {
        vent.Regler(400.0 + 3600.0 * std::min(1.0, t / 0.6), 2.0);
        const double souffle = 1.5 * vent.Filtrer(bruit) * std::sin(M_PI * std::min(1.0, t / 0.7));
        const int rang = std::min(3, static_cast<int>(t / 0.11));
        const double debut = 0.11 * rang, u = t - debut, f = FrequenceNote(notes[rang]);
        const double duree = rang == 3 ? 0.9 : 0.11;
        const double niveau =
            std::min(1.0, u / 0.012) * (rang == 3 ? std::exp(-u * 2.5) : 1.0) * std::min(1.0, (duree - u) / 0.015);
        const int eclat = 6 + static_cast<int>(10.0 * std::exp(-u * 6.0));  // brighter at each attack
        return souffle * 0.5 + 0.6 * std::max(0.0, niveau) * DentDeScie(f * t, f, eclat);
      },
      6);
}

Signal FinNiveau() {
  // A happy jingle: C5 E5 G5 C6, a quick G5, then a long C6 over a C major chord.
  struct Note {
    double debut, duree;
    int hauteur;
  };
  const Note notes[] = {{0.0, 0.12, 72},  {0.13, 0.12, 76}, {0.26, 0.12, 79}, {0.39, 0.22, 84},
                        {0.63, 0.10, 79}, {0.75, 0.95, 84}, {0.75, 0.95, 76}, {0.75, 0.95, 79}};
  return Rendre(
      1.8,
      [&notes](double t, double) {
        double s = 0.0;
        for (const Note& n : notes) {
          const double u = t - n.debut, f = FrequenceNote(n.hauteur);
          if (u < 0.0 || u > n.duree + 0.3) continue;
          const double relache = u > n.duree ? std::exp(-(u - n.duree) / 0.06) : 1.0;
          const double niveau = std::min(1.0, u / 0.008) * std::exp(-u * 1.8) * relache;
          s += niveau * (0.6 * Carre(f * u, f, 7) + 0.5 * Cloche(u, 2.0 * f, 0.3));
        }
        return s;
      },
      7);
}

Signal LimiteTemps() {
  // Four sharp beeps a quarter second apart, each with a tick at its start.
  return Rendre(
      1.0,
      [](double t, double bruit) {
        const double u = std::fmod(t, 0.25);
        const double porte = u < 0.09 ? std::min(1.0, std::min(u, 0.09 - u) / 0.004) : 0.0;
        return porte * 0.7 * Carre(1000.0 * t, 1000.0, 9) + bruit * Enveloppe(u, 0.0005, 0.002);
      },
      8);
}

Signal MortParChute() {
  // A falling whistle, from 1600 Hz down toward 200 Hz with vibrato, over rushing air.
  Phase phase;
  PasseBas vent(500.0);
  return Rendre(
      1.7,
      [&](double t, double bruit) {
        const double f = 200.0 + 1400.0 * std::exp(-t * 1.6);
        const double vibrato = 1.0 + 0.02 * std::sin(2.0 * M_PI * 6.0 * t);
        const double p = phase.Avancer(f * vibrato);
        const double niveau = std::min(1.0, t / 0.03) * (1.0 - 0.6 * t / 1.7);
        return niveau * (Sinus(p) + 0.15 * Sinus(2.0 * p)) + 0.8 * vent.Filtrer(bruit) * t / 1.7;
      },
      9);
}

void Ecrire(Atelier& atelier, const std::string& nom, Signal s) {
  Normaliser(s);
  Fondus(s, 0.002, 0.03);
  atelier.EcrireOctets("data/sons/" + nom, EncoderWav({s}));
}

}  // namespace

void GenererEffets(Atelier& atelier) {
  Ecrire(atelier, "rebond.wav", Rebond());
  Ecrire(atelier, "creve.wav", Creve());
  Ecrire(atelier, "cle.wav", Cle());
  Ecrire(atelier, "ouverture_sortie.wav", OuvertureSortie());
  Ecrire(atelier, "sortie_fermee.wav", SortieFermee());
  Ecrire(atelier, "depart_niveau.wav", DepartNiveau());
  Ecrire(atelier, "fin_niveau.wav", FinNiveau());
  Ecrire(atelier, "limite_temps.wav", LimiteTemps());
  Ecrire(atelier, "mort_par_chute.wav", MortParChute());
}
