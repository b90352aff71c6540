// Test support: the scripted games of the engine tests, by name, for those tests and for any test that
// replays them all (the frame-rate test).
#ifndef VIRELUNE_TESTS_PARTIES_MOTEUR_H
#define VIRELUNE_TESTS_PARTIES_MOTEUR_H

#include <SDL.h>

#include <ostream>
#include <string>
#include <vector>

// One game on a small level: level-file lines, a replay script, the level number it is played as and
// the frame step the engine tests play it with (milliseconds).
struct PartieMoteur {
  std::string nom;
  std::string niveau;
  std::string script;
  Uint32 numero;
  Uint32 pas;
};

void PrintTo(const PartieMoteur& partie, std::ostream* flux);

// Every game of the movement and rules tests.
const std::vector<PartieMoteur>& PartiesMoteur();
// The game of that name; throws std::out_of_range for an unknown name.
const PartieMoteur& PartieMoteurNommee(const std::string& nom);

#endif
