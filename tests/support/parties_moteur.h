// Test support: the engine tests' table of scripted games, each row with its level, its script and the end
// state it must reach, for those tests and for any test that replays them all (the frame-rate test).
#ifndef VIRELUNE_TESTS_PARTIES_MOTEUR_H
#define VIRELUNE_TESTS_PARTIES_MOTEUR_H

#include <SDL.h>

#include <array>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

// One game on a small level: level-file lines, a replay script, the level number it is played as and
// the frame step it is played with (milliseconds).
struct PartieMoteur {
  std::string nom;
  std::string niveau;
  std::string script;
  Uint32 numero;
  Uint32 pas;
};

void PrintTo(const PartieMoteur& partie, std::ostream* flux);

// Bounds included.
template <typename T>
struct Plage {
  T min;
  T max;
};

using Vecteur = std::array<float, 3>;  // world coordinates, or an axis-aligned unit vector

// What a game leaves when its script ends. An empty field is not checked; the HUD's keys and time are
// checked against the engine's on every game.
struct FinAttendue {
  // The replay's end state.
  std::optional<Vecteur> position{};  // cells, world coordinates
  std::optional<Vecteur> pesenteur{};
  std::optional<Vecteur> direction{};
  std::optional<int> causeFin{};  // FIN_*
  std::optional<bool> gagne{};
  std::optional<Uint32> niveauCourant{};
  std::optional<int> nbClesPrises{};
  std::optional<bool> menu{};                  // the menu shown
  std::optional<bool> actif{};                 // the main loop goes on
  std::optional<Uint32> ms{};                  // simulated time when the run ended
  std::optional<Plage<float>> tempsRestant{};  // share of the countdown left, 1 = full
  // What the engine shows and plays.
  std::optional<std::vector<int>> sons{};        // every effect code in the order played
  std::vector<std::pair<int, int>> sonsJoues{};  // (effect code, times played)
  std::optional<int> selection{};                // the menu's ID_* selected
  std::optional<bool> survol{};                  // the camera flies over the level
  std::optional<bool> penchee{};                 // the camera tilted down after a fatal fall
  std::optional<bool> creve{};
  std::optional<bool> enChute{};
  std::optional<bool> ombreVisible{};
  std::optional<bool> enAvance{};  // a step forward under way
  std::optional<bool> fondu{};     // the ball fading out at an exit
  std::optional<bool> premiereCleActive{};
  std::optional<int> nombreCles{};  // key icons on the HUD
  std::optional<bool> chronoParti{};
  std::optional<bool> musique{};
  std::optional<Uint32> imagesParSeconde{};        // measured by the engine and shown by the HUD
  std::optional<Uint32> dureeEtincelles{};         // milliseconds, 0 = never lit
  std::optional<Plage<Uint32>> debutEtincelles{};  // tick count at the last lighting, milliseconds
};

// One row of the table: a game and where it must end.
struct CasMoteur {
  PartieMoteur partie;
  FinAttendue fin;
};
void PrintTo(const CasMoteur& cas, std::ostream* flux);

// How keys and grid cells turn into the ball's moves.
const std::vector<CasMoteur>& CasDeMouvement();
// The entries of the level 1 menu.
const std::vector<CasMoteur>& CasDuMenu();
// Traps, keys, exits, the countdown, the fly-over and the engine's own keys.
const std::vector<CasMoteur>& CasDesRegles();
// Every distinct game of the three tables (level, script and number), each once.
const std::vector<PartieMoteur>& PartiesMoteur();

#endif
