// An effect really reaches the audio output: SDL's disk driver records what the mixer plays.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <vector>

#include "dossier_courant.h"
#include "dossier_temporaire.h"
#include "moteursonore.h"
#include "wav_test.h"

namespace {

// Largest absolute 16-bit sample recorded while the sound engine lives for about half a second; arrivee
// runs once the engine is built, before the effect of the code (0: none) is played.
int AmplitudeEnregistree(
    const DossierTemporaire& dossier, int code, const std::function<void()>& arrivee = [] {}) {
  const std::string sortie = dossier.Chemin("sortie.raw");
  setenv("SDL_AUDIODRIVER", "disk", 1);
  setenv("SDL_DISKAUDIOFILE", sortie.c_str(), 1);
  {
    DossierCourant ici(dossier.Chemin(""));
    MoteurSonore son;
    arrivee();
    if (code != 0) son.JouerSon(code);
    SDL_Delay(500);  // the disk driver writes in real time
  }
  std::ifstream fichier(sortie, std::ios::binary);
  const std::vector<char> octets((std::istreambuf_iterator<char>(fichier)), std::istreambuf_iterator<char>());
  int maximum = 0;
  for (size_t i = 0; i + 1 < octets.size(); i += 2) {
    const int16_t valeur =
        static_cast<int16_t>(static_cast<uint8_t>(octets[i]) | (static_cast<uint8_t>(octets[i + 1]) << 8));
    maximum = std::max(maximum, std::abs(static_cast<int>(valeur)));
  }
  return maximum;
}

TEST(SonSurDisque, LEffetJoueEstEntendu) {
  DossierTemporaire dossier;
  dossier.Ecrire("data/sons/cle.wav", WavCarre(300, 12000));
  EXPECT_EQ(AmplitudeEnregistree(dossier, 0), 0);
  EXPECT_GT(AmplitudeEnregistree(dossier, SON_CLE), 6000);
}

// The browser's effects arrive after the game has started: one missing when the engine was built is heard
// the first time it is played once its file is there.
TEST(SonSurDisque, UnEffetArriveApresLeDemarrageEstEntendu) {
  DossierTemporaire dossier;
  EXPECT_GT(AmplitudeEnregistree(dossier, SON_CLE, [&] { dossier.Ecrire("data/sons/cle.wav", WavCarre(300, 12000)); }),
            6000);
}

}  // namespace
