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

// A game of the movement tests and where the ball ends (world coordinates, axis-aligned unit vectors).
struct CasMouvement {
  PartieMoteur partie;
  float position[3];
  float pesenteur[3];
  float direction[3];
  int causeFin;
};
void PrintTo(const CasMouvement& cas, std::ostream* flux);

// A game that chooses an entry of the level 1 menu, and what the choice leaves.
struct CasMenu {
  PartieMoteur partie;
  bool menu;      // the menu still shown
  bool actif;     // the main loop goes on
  int selection;  // the entry selected at the end
};
void PrintTo(const CasMenu& cas, std::ostream* flux);

const std::vector<CasMouvement>& CasDeMouvement();
const std::vector<CasMenu>& CasDuMenu();
// Every game of the movement and rules tests, those of the two tables above included.
const std::vector<PartieMoteur>& PartiesMoteur();
// The game of that name; throws std::out_of_range for an unknown name.
const PartieMoteur& PartieMoteurNommee(const std::string& nom);

#endif
