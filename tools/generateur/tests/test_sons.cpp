// Checks the sounds: effects in the format the mixer opens (44.1 kHz, 16 bits), loud but not clipped,
// starting and ending at zero; the music long enough, a whole number of bars, and seamless at its loop.
#include "verification.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <stb_vorbis.h>

namespace {

// Assembles a little-endian number, lowest byte first: 0x44, 0xAC, 0, 0 gives 0xAC44 = 44100. The
// caller must make sure that p + octets stays within the vector.
std::uint32_t Mot(const std::vector<std::uint8_t>& o, std::size_t p, int octets) {
  std::uint32_t v = 0;
  for (int i = 0; i < octets; ++i) v |= static_cast<std::uint32_t>(o[p + i]) << (8 * i);
  return v;
}

void VerifierEffet(const std::string& chemin, Verification& v) {
  std::ifstream fichier(chemin, std::ios::binary);
  const std::vector<std::uint8_t> o{std::istreambuf_iterator<char>(fichier), std::istreambuf_iterator<char>()};
  // The size test comes first because && stops there on a short file, before the fixed offsets are
  // read. The samples must start at byte 44 and fill the rest of the file, so an extra chunk
  // before or after them is refused.
  const bool entete = o.size() > 44 && std::string(o.begin(), o.begin() + 4) == "RIFF" &&
                      std::string(o.begin() + 8, o.begin() + 16) == "WAVEfmt " && Mot(o, 20, 2) == 1 &&
                      Mot(o, 24, 4) == 44100 && Mot(o, 34, 2) == 16 &&
                      std::string(o.begin() + 36, o.begin() + 40) == "data" && Mot(o, 40, 4) == o.size() - 44;
  v.Verifier(entete, chemin + " : WAV PCM 44100 Hz 16 bits attendu");
  if (!entete) return;
  const int canaux = static_cast<int>(Mot(o, 22, 2));
  std::vector<double> s;
  // The cast to 16 bits restores the sign: 0xFFFF becomes -1, not 65535. Dividing by 32768 puts
  // samples in -1 to just under 1.
  for (std::size_t p = 44; p + 1 < o.size(); p += 2) s.push_back(static_cast<std::int16_t>(Mot(o, p, 2)) / 32768.0);
  // Channels are interleaved in s, hence the division: 88200 stereo samples last 1 s.
  const double duree = static_cast<double>(s.size()) / canaux / 44100.0;
  double crete = 0.0, energie = 0.0;
  for (double x : s) {
    crete = std::max(crete, std::fabs(x));
    energie += x * x;
  }
  v.Verifier(duree >= 0.1 && duree <= 2.0, chemin + " : duree hors de 0.1..2 s");
  // About -1 dBFS: between -3 dBFS and just under full scale.
  v.Verifier(crete > 0.70 && crete < 0.99, chemin + " : crete hors de -3..-0.1 dBFS");
  v.Verifier(std::sqrt(energie / s.size()) > 0.03, chemin + " : presque silencieux");
  v.Verifier(std::fabs(s.front()) < 0.01 && std::fabs(s.back()) < 0.01,
             chemin + " : ne commence ou ne finit pas a zero (clic)");
}

void VerifierMusique(const std::string& chemin, Verification& v) {
  int canaux = 0, frequence = 0;
  short* echantillons = nullptr;
  // n counts samples per channel, not the total, and is negative on failure. The decoder allocates
  // the buffer, which is released with free at the end.
  const int n = stb_vorbis_decode_filename(chemin.c_str(), &canaux, &frequence, &echantillons);
  v.Verifier(n > 0 && canaux == 2 && frequence == 44100, chemin + " : Ogg Vorbis stereo 44100 Hz attendu");
  // Verifier only records a failure and returns, so this exit is what keeps the code below from
  // reading a missing buffer.
  if (n <= 0) return;
  // 30 s is 1323000 samples, exactly 15 bars, so that is the shortest length to pass both this
  // check and the next.
  v.Verifier(n >= 30 * 44100, chemin + " : moins de 30 s");
  // 120 beats per minute in 4/4: one bar is 88200 samples.
  v.Verifier(n % 88200 == 0, chemin + " : pas un nombre entier de mesures");
  // The step across the loop point must look like any step inside the tune.
  for (int c = 0; c < 2; ++c) {
    std::vector<int> pas;
    for (int i = 0; i + 1 < n; ++i) pas.push_back(std::abs(echantillons[(i + 1) * 2 + c] - echantillons[i * 2 + c]));
    // Only the 99th percentile is needed, so a partial ordering replaces a full sort. Using it
    // instead of the maximum keeps a few sharp attacks from excusing a large jump at the loop.
    std::nth_element(pas.begin(), pas.begin() + pas.size() * 99 / 100, pas.end());
    const int typique = pas[pas.size() * 99 / 100];
    const int raccord = std::abs(echantillons[c] - echantillons[(n - 1) * 2 + c]);
    v.Verifier(raccord <= typique, chemin + " : saut audible a la boucle");
  }
  double energieFin = 0.0;
  // Measures the left channel over the last 22050 samples, half a second.
  for (int i = n - 22050; i < n; ++i) energieFin += std::pow(echantillons[i * 2] / 32768.0, 2);
  v.Verifier(std::sqrt(energieFin / 22050) > 0.02, chemin + " : la fin est muette, la boucle marquerait un trou");
  free(echantillons);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  const std::string racine = argv[1];
  Verification v;
  for (const char* nom : {"rebond", "creve", "cle", "ouverture_sortie", "sortie_fermee", "depart_niveau", "fin_niveau",
                          "limite_temps", "mort_par_chute"})
    VerifierEffet(racine + "/data/sons/" + nom + ".wav", v);
  VerifierMusique(racine + "/sons/goof.ogg", v);
  return v.Code();
}
