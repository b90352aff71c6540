// Paces a replay to the audio output, so that each effect's place in what the device writes is known.
#ifndef VIRELUNE_OUTILS_RYTHME_SONORE_H
#define VIRELUNE_OUTILS_RYTHME_SONORE_H

#include <SDL.h>
#include <SDL_thread.h>

#include <functional>
#include <string>
#include <vector>

// What the audio output did during a paced replay, each at the sample frame of the output where it takes
// effect (counted from the device's first): an effect starts, the effects are cut, the music starts.
struct EvenementSonore {
  enum class Type { Son, Coupure, Musique };
  Type type;
  Uint32 ms;     // simulated time of the frame that did it
  int code;      // SON_* of an effect, 0 otherwise
  Uint64 image;  // sample frame where it is heard
};

// The replay's simulated time follows the mixer's. The frames of one mixing block's worth of simulated
// time all run while the mixer waits (the audio lock held), then one block is mixed: what those frames
// ask for is heard from the first sample of the next block. Block k of simulated time (k = floor(ms x
// frequency / 1000 / block size)) is thus the output's block debut / size + k, a place fixed by the
// simulated time alone. The disk driver writes in real time: if the replay lets the mixer wait more than
// a block (a loaded machine), the mixer goes on alone and the frames catch up, their sounds a block late,
// as in the game; how many times is counted.
//
// Made before the engine (so that it counts every block the device mixes), started once the engine has
// opened the device; without a device it paces nothing.
class RythmeSonore {
 public:
  RythmeSonore();
  ~RythmeSonore();
  RythmeSonore(const RythmeSonore&) = delete;
  RythmeSonore& operator=(const RythmeSonore&) = delete;

  // Once the device is open: waits for a first block to learn its size, then holds the mixer.
  void Commencer();
  // Before the frame at simulated time ms: lets the mixer mix the blocks that come before that frame's.
  void Attendre(Uint32 ms);
  const std::vector<EvenementSonore>& Evenements() const { return m_evenements; }
  // The whole record as text: the output's frequency (Hz), block size (sample frames), the sample frame
  // where simulated time 0 starts, whether the pace held to the end ("tenu", or "perdu" without a device or
  // once it stalled), how many blocks the mixer mixed alone; then one line per event: "son <ms> <code>
  // <sample frame> <effect file>", "coupure <ms> <sample frame>", "musique <ms> <sample frame>".
  std::string Journal() const;

 private:
  static void ApresMixage(void* rythme, Uint8* flux, int octets);
  void Noter(EvenementSonore::Type type, int code);
  void Relacher();
  // Sample frames mixed since the device opened; under the audio lock, once started.
  Uint64 Images() const;

  bool m_tenu;              // the replay holds the audio lock
  SDL_sem* m_blocMixe;      // posted by the mixer after each block
  Uint64 m_octets;          // bytes mixed since the device opened (under the audio lock)
  Uint64 m_octetsParBloc;   // bytes of the first block mixed, 0 before one is
  Uint64 m_octetsParImage;  // bytes per sample frame of the output, 0 until the replay starts
  int m_frequence;          // Hz
  Uint64 m_bloc;            // sample frames per mixing block, 0 until the replay starts
  Uint64 m_debut;           // the sample frame where simulated time 0 starts
  Uint64 m_cible;           // the sample frame where the block of the frame running starts
  Uint32 m_ms;              // simulated time of the frame running
  bool m_musique;           // the music plays
  int m_seul;               // blocks the mixer mixed while the replay was late
  std::vector<EvenementSonore> m_evenements;
  std::function<void(int)> m_ecouteurPrecedent;
  std::function<void()> m_coupuresPrecedentes;
};

#endif
