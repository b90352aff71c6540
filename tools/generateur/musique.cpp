// The background music: a 16-bar tune in C major at 120 beats per minute (32 s), rendered so that it
// loops without a seam, then encoded as Ogg Vorbis.
#include "alea.h"
#include "atelier.h"
#include "audio.h"
#include "sons.h"

#include <vorbis/vorbisenc.h>
#include <cmath>
#include <functional>
#include <stdexcept>

namespace {

// One eighth note lasts exactly 11025 samples at 120 beats per minute, so the 16 bars are exactly
// 1 411 200 samples and the loop point falls on a sample.
constexpr int CROCHE = FREQUENCE / 4, MESURES = 16, CROCHES_PAR_MESURE = 8;
constexpr int LONGUEUR = CROCHE * CROCHES_PAR_MESURE * MESURES;

// A stereo mix in which every sound wraps past the end back to the start: the tail of the last bar
// rings into the first one when the music loops.
struct Mixage {
  Signal gauche = Signal(LONGUEUR, 0.0), droite = Signal(LONGUEUR, 0.0);

  // Adds duree seconds of f(t) from sample `debut`, at `volume`, panned from -1 (left) to +1 (right).
  void Ajouter(long debut, double duree, double volume, double panoramique, const std::function<double(double)>& f) {
    const double g = volume * std::cos((panoramique + 1.0) * M_PI / 4.0);
    const double d = volume * std::sin((panoramique + 1.0) * M_PI / 4.0);
    const int n = Echantillons(duree);
    for (int i = 0; i < n; ++i) {
      const double v = f(static_cast<double>(i) / FREQUENCE);
      const std::size_t k = static_cast<std::size_t>((debut + i) % LONGUEUR);
      gauche[k] += g * v;
      droite[k] += d * v;
    }
  }
};

long Croche(double rang) { return std::lround(rang * CROCHE); }

// Chords of the 16 bars, as MIDI notes (root, third, fifth): C Am F G | C Am Dm G | F G Em Am | F G C G.
const int ACCORDS[MESURES][3] = {{60, 64, 67}, {57, 60, 64}, {53, 57, 60}, {55, 59, 62}, {60, 64, 67}, {57, 60, 64},
                                 {50, 53, 57}, {55, 59, 62}, {53, 57, 60}, {55, 59, 62}, {52, 55, 59}, {57, 60, 64},
                                 {53, 57, 60}, {55, 59, 62}, {60, 64, 67}, {55, 59, 62}};

// Melody: per bar, (MIDI note, length in eighths) pairs filling 8 eighths; note 0 is a rest.
const std::vector<std::pair<int, int>> MELODIE[MESURES] = {
    {{76, 2}, {79, 2}, {84, 3}, {83, 1}},
    {{81, 2}, {76, 2}, {72, 2}, {76, 2}},
    {{77, 2}, {81, 2}, {84, 2}, {81, 1}, {79, 1}},
    {{79, 4}, {74, 2}, {71, 2}},
    {{76, 2}, {79, 2}, {84, 2}, {88, 2}},
    {{86, 2}, {84, 1}, {83, 1}, {81, 4}},
    {{77, 2}, {81, 2}, {86, 2}, {84, 1}, {81, 1}},
    {{79, 6}, {0, 2}},
    {{81, 1}, {84, 1}, {81, 1}, {77, 1}, {72, 2}, {77, 2}},
    {{79, 1}, {83, 1}, {79, 1}, {74, 1}, {71, 2}, {74, 2}},
    {{76, 2}, {79, 2}, {83, 2}, {79, 2}},
    {{81, 3}, {79, 1}, {76, 4}},
    {{77, 2}, {81, 2}, {84, 2}, {89, 2}},
    {{88, 2}, {86, 2}, {83, 2}, {79, 2}},
    {{84, 4}, {79, 2}, {76, 2}},
    {{74, 2}, {77, 2}, {79, 2}, {83, 2}},
};

// Lead: frequency modulation (ratio 1, index falling after the attack) for a reedy, singing tone,
// with a delayed vibrato.
double Chant(double t, double f, double duree) {
  const double vibrato = 1.0 + 0.006 * std::sin(2.0 * M_PI * 5.5 * t) * std::min(1.0, t / 0.3);
  const double indice = 1.2 + 1.3 * std::exp(-t * 10.0);
  const double niveau =
      std::min(1.0, t / 0.015) * (t < duree ? 1.0 - 0.3 * t / duree : 0.7 * std::exp(-(t - duree) / 0.08));
  return niveau * Sinus(f * vibrato * t + indice * Sinus(f * t) / (2.0 * M_PI));
}

// Bass: plucked, a fundamental and a touch of its octave fading faster.
double Basse(double t, double f) {
  const double attaque = std::min(1.0, t / 0.005);
  return attaque * (std::exp(-t * 3.0) * Sinus(f * t) + 0.5 * std::exp(-t * 9.0) * Sinus(2.0 * f * t) +
                    0.2 * std::exp(-t * 14.0) * Sinus(3.0 * f * t));
}

// Pad: three slightly detuned sines per note with a slow swell, sustained over the bar.
double Nappe(double t, double f, double duree) {
  const double niveau = std::min(1.0, t / 0.25) * (t < duree ? 1.0 : std::exp(-(t - duree) / 0.3));
  return niveau * (Sinus(f * t) + 0.6 * Sinus(1.003 * f * t) + 0.35 * Sinus(2.0 * f * t));
}

// Small bell for the arpeggios.
double Clochette(double t, double f) {
  return std::exp(-t * 7.0) * std::min(1.0, t / 0.002) * Sinus(f * t + 0.6 * std::exp(-t * 12.0) * Sinus(2.0 * f * t));
}

// Kick: a sine sweeping from 160 Hz down to 50 Hz; its phase is the integral of that frequency.
double GrosseCaisse(double t) {
  const double phase = 50.0 * t + 110.0 * (1.0 - std::exp(-t * 30.0)) / 30.0;
  return std::exp(-t * 9.0) * Sinus(phase);
}

void Melodie(Mixage& m) {
  for (int mesure = 0; mesure < MESURES; ++mesure) {
    int rang = mesure * CROCHES_PAR_MESURE;
    for (const auto& [note, longueur] : MELODIE[mesure]) {
      if (note != 0) {
        const double f = FrequenceNote(note), duree = longueur * CROCHE / double(FREQUENCE) * 0.92;
        m.Ajouter(Croche(rang), duree + 0.4, 0.30, 0.15, [f, duree](double t) { return Chant(t, f, duree); });
      }
      rang += longueur;
    }
  }
}

void Accompagnement(Mixage& m) {
  constexpr double MESURE = CROCHE * CROCHES_PAR_MESURE / double(FREQUENCE);
  for (int mesure = 0; mesure < MESURES; ++mesure) {
    const int* accord = ACCORDS[mesure];
    const long debut = Croche(mesure * CROCHES_PAR_MESURE);
    for (int i = 0; i < 3; ++i) {
      const double f = FrequenceNote(accord[i]);
      m.Ajouter(debut, MESURE + 1.2, 0.07, -0.5 + 0.5 * i, [f, MESURE](double t) { return Nappe(t, f, MESURE); });
    }
    // Bass on the root, octave and fifth: 1 . 1' . 5 . 1 1'
    const int motif[8] = {0, -1, 12, -1, 7, -1, 0, 12};
    const int racine = accord[0] - 24 + (accord[0] < 55 ? 12 : 0);
    for (int c = 0; c < 8; ++c)
      if (motif[c] >= 0) {
        const double f = FrequenceNote(racine + motif[c]);
        m.Ajouter(debut + Croche(c), 0.6, 0.42, 0.0, [f](double t) { return Basse(t, f); });
      }
    // Bell arpeggio in sixteenths over the second half of the tune, up and down the chord.
    if (mesure >= 8)
      for (int d = 0; d < 16; ++d) {
        const int ordre[4] = {0, 1, 2, 1};
        const double f = FrequenceNote(accord[ordre[d % 4]] + 12 + (d >= 8 ? 12 : 0));
        m.Ajouter(debut + Croche(d * 0.5), 0.5, 0.09, d % 2 ? 0.6 : -0.6, [f](double t) { return Clochette(t, f); });
      }
  }
}

void Batterie(Mixage& m) {
  Alea alea(2024);
  // Noise is drawn once per hit in render order, so the drums come out the same on every run.
  for (int mesure = 0; mesure < MESURES; ++mesure) {
    const int debut = mesure * CROCHES_PAR_MESURE;
    const bool partieB = mesure >= 8;
    for (int c = 0; c < 8; ++c) {
      const long t0 = Croche(debut + c);
      if (c == 0 || c == 4 || (partieB && c == 5)) m.Ajouter(t0, 0.45, 0.85, 0.0, GrosseCaisse);
      if (c == 2 || c == 6) {
        PasseBande timbre(1800.0, 0.7);
        std::vector<double> bruit(static_cast<std::size_t>(Echantillons(0.3)));
        for (double& b : bruit) b = alea.Entre(-1.0, 1.0);
        m.Ajouter(t0, 0.3, 0.45, 0.1, [&](double t) {
          const double b = bruit[static_cast<std::size_t>(t * FREQUENCE)];
          return std::exp(-t * 18.0) * (1.2 * timbre.Filtrer(b) + 0.4 * Sinus(185.0 * t));
        });
      }
      // Hi-hat on every eighth, open on the last eighth of every fourth bar.
      const bool ouvert = c == 7 && mesure % 4 == 3;
      const double duree = ouvert ? 0.35 : 0.06;
      PasseBande brillance(9000.0, 1.2);
      std::vector<double> bruit(static_cast<std::size_t>(Echantillons(duree)));
      for (double& b : bruit) b = alea.Entre(-1.0, 1.0);
      m.Ajouter(t0, duree, c % 2 ? 0.10 : 0.16, -0.3, [&](double t) {
        const double b = bruit[static_cast<std::size_t>(t * FREQUENCE)];
        return std::exp(-t * (ouvert ? 9.0 : 60.0)) * brillance.Filtrer(b) * 2.0;
      });
    }
  }
}

// Ogg Vorbis at quality 0.4 with a fixed stream serial number, so the file is the same on every run.
std::vector<std::uint8_t> EncoderOgg(const Signal& gauche, const Signal& droite) {
  vorbis_info info;
  vorbis_info_init(&info);
  if (vorbis_encode_init_vbr(&info, 2, FREQUENCE, 0.4f) != 0) throw std::runtime_error("encodeur Vorbis indisponible");
  vorbis_comment commentaire;
  vorbis_comment_init(&commentaire);
  vorbis_comment_add_tag(&commentaire, "TITLE", "Virelune");
  vorbis_dsp_state dsp;
  vorbis_block bloc;
  vorbis_analysis_init(&dsp, &info);
  vorbis_block_init(&dsp, &bloc);
  ogg_stream_state flux;
  ogg_stream_init(&flux, 0x5649524C);  // "VIRL"

  std::vector<std::uint8_t> sortie;
  ogg_page page;
  auto ecrirePage = [&sortie, &page]() {
    sortie.insert(sortie.end(), page.header, page.header + page.header_len);
    sortie.insert(sortie.end(), page.body, page.body + page.body_len);
  };
  ogg_packet entete, enteteCommentaire, enteteCode;
  vorbis_analysis_headerout(&dsp, &commentaire, &entete, &enteteCommentaire, &enteteCode);
  ogg_stream_packetin(&flux, &entete);
  ogg_stream_packetin(&flux, &enteteCommentaire);
  ogg_stream_packetin(&flux, &enteteCode);
  while (ogg_stream_flush(&flux, &page) != 0) ecrirePage();

  constexpr int TRANCHE = 4096;
  auto analyser = [&]() {
    while (vorbis_analysis_blockout(&dsp, &bloc) == 1) {
      vorbis_analysis(&bloc, nullptr);
      vorbis_bitrate_addblock(&bloc);
      ogg_packet paquet;
      while (vorbis_bitrate_flushpacket(&dsp, &paquet)) {
        ogg_stream_packetin(&flux, &paquet);
        while (ogg_stream_pageout(&flux, &page) != 0) ecrirePage();
      }
    }
  };
  for (std::size_t debut = 0; debut < gauche.size(); debut += TRANCHE) {
    const int n = static_cast<int>(std::min<std::size_t>(TRANCHE, gauche.size() - debut));
    float** tampon = vorbis_analysis_buffer(&dsp, n);
    for (int i = 0; i < n; ++i) {
      tampon[0][i] = static_cast<float>(gauche[debut + i]);
      tampon[1][i] = static_cast<float>(droite[debut + i]);
    }
    vorbis_analysis_wrote(&dsp, n);
    analyser();
  }
  vorbis_analysis_wrote(&dsp, 0);
  analyser();
  while (ogg_stream_flush(&flux, &page) != 0) ecrirePage();

  ogg_stream_clear(&flux);
  vorbis_block_clear(&bloc);
  vorbis_dsp_clear(&dsp);
  vorbis_comment_clear(&commentaire);
  vorbis_info_clear(&info);
  return sortie;
}

}  // namespace

void GenererMusique(Atelier& atelier) {
  Mixage m;
  Melodie(m);
  Accompagnement(m);
  Batterie(m);
  // One gain for both channels, so the stereo image is kept.
  double crete = 0.0;
  for (std::size_t i = 0; i < m.gauche.size(); ++i)
    crete = std::max(crete, std::max(std::fabs(m.gauche[i]), std::fabs(m.droite[i])));
  for (std::size_t i = 0; i < m.gauche.size(); ++i) {
    m.gauche[i] *= 0.85 / crete;
    m.droite[i] *= 0.85 / crete;
  }
  atelier.EcrireOctets("sons/goof.ogg", EncoderOgg(m.gauche, m.droite));
}
