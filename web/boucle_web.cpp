// The browser's main loop, and the page's view of the game for its test mode.
#include "boucle_web.h"

#include <emscripten.h>

#include <sstream>
#include <string>

#include "ballon.h"
#include "camera.h"
#include "horloge.h"
#include "hud.h"
#include "menu.h"
#include "moteurdejeu.h"
#include "moteursonore.h"

namespace {

// Simulated milliseconds per pass, the replay tool's default step.
const unsigned int PAS_SIMULE = 10;

// Set when the page was opened with ?horloge=simulee: the clock then starts at 0 before the engine exists.
bool HorlogeSimuleeDemandee() {
  return EM_ASM_INT({ return Module['vireluneHorlogeSimulee'] ? 1 : 0; }) != 0;
}

struct HorlogeDuTest {
  bool simulee;
  unsigned int temps = 0;   // simulated milliseconds of the last pass
  unsigned int credit = 0;  // simulated milliseconds the page has granted and not yet played
  bool premiere = true;     // the first pass plays at time 0
  HorlogeDuTest() : simulee(HorlogeSimuleeDemandee()) {
    if (simulee) SimulerTicks(0);
  }
};

HorlogeDuTest& Horloge() {
  static HorlogeDuTest horloge;
  return horloge;
}

// Built before main, so the engine's set-up already reads the simulated clock.
const HorlogeDuTest& g_horlogeAvantMain = Horloge();

void (*g_passe)() = nullptr;

void PasseDuNavigateur() {
  HorlogeDuTest& horloge = Horloge();
  if (!horloge.simulee) {
    g_passe();
    return;
  }
  if (horloge.premiere) {
    horloge.premiere = false;
    g_passe();
    return;
  }
  if (horloge.credit < PAS_SIMULE) return;
  horloge.credit -= PAS_SIMULE;
  horloge.temps += PAS_SIMULE;
  SimulerTicks(horloge.temps);
  g_passe();
}

}  // namespace

void LancerBoucleWeb(void (*passe)()) {
  g_passe = passe;
  emscripten_set_main_loop(PasseDuNavigateur, 0, 1);
}

extern "C" {

// Grants ms more simulated milliseconds: the passes that fit run on the next display frames.
EMSCRIPTEN_KEEPALIVE void virelune_avancer(unsigned int ms) { Horloge().credit += ms; }

// The game's state as the page's tests read it, one line of JSON (valid until the next call).
EMSCRIPTEN_KEEPALIVE const char* virelune_etat() {
  static std::string json;
  std::ostringstream texte;
  const HorlogeDuTest& horloge = Horloge();
  texte << "{\"temps\": " << horloge.temps << ", \"enAttente\": " << (horloge.credit >= PAS_SIMULE || horloge.premiere ? "true" : "false");
  if (leMoteur != nullptr) {
    texte << ", \"niveau\": " << leMoteur->m_niveauCourant << ", \"menu\": " << (leMoteur->m_menu->m_visible ? "true" : "false")
          << ", \"survol\": " << leMoteur->m_camera->EstEnSurvol() << ", \"clesPrises\": " << leMoteur->m_nbClesPrises
          << ", \"clesAffichees\": " << leMoteur->m_hud->m_clesPrises
          << ", \"musique\": " << (leMoteur->m_son->m_musiqueJouee ? "true" : "false")
          << ", \"gagne\": " << (leMoteur->m_gagne ? "true" : "false");
  }
  texte << "}";
  json = texte.str();
  return json.c_str();
}

}  // extern "C"
