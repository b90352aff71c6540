// The browser's main loop, and the page's view of the game for its test mode.
#include "boucle_web.h"

#include <GL/gl.h>
#include <SDL.h>
#include <SDL_mixer.h>
#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "ballon.h"
#include "camera.h"
#include "chrono.h"
#include "horloge.h"
#include "hud.h"
#include "menu.h"
#include "moteurdejeu.h"
#include "moteursonore.h"
#include "objetjson.h"
#include "rejeu.h"
#include "vecteur3D.h"

namespace {

int ParametreDeLaPage(const char* nom) {
  return EM_ASM_INT({ return Module[UTF8ToString($0)] | 0; }, nom);
}

// Set when the page was opened with ?horloge=simulee: the clock then starts at 0 before the engine exists,
// and each pass waits for simulated time granted by the page. A pass is the replay tool's step (PAS_REJEU_MS),
// so the page plays a script to the desktop replay's very frames. At most passesParImage passes run in one
// display frame, so a test plays faster than the display.
struct HorlogeDuTest {
  bool simulee;
  int passesParImage;
  unsigned int prochaine = 0;  // simulated time of the next pass, milliseconds
  unsigned int credit = 0;     // simulated milliseconds granted and not yet played
  HorlogeDuTest()
      : simulee(ParametreDeLaPage("vireluneHorlogeSimulee") != 0),
        passesParImage(std::max(1, ParametreDeLaPage("vireluneNombrePasses"))) {
    if (simulee) SimulerTicks(0);
  }
};

HorlogeDuTest& Horloge() {
  static HorlogeDuTest horloge;
  return horloge;
}

// Each effect the rules asked for in test mode: the game's clock then, milliseconds, and its code.
struct SonDemande {
  Uint32 ms;
  int code;
};
std::vector<SonDemande> g_sonsDemandes;

// Built before main, so the engine's set-up already reads the simulated clock.
const HorlogeDuTest& g_horlogeAvantMain = Horloge();

void (*g_passe)() = nullptr;
MoteurDeJeu* g_enPreparation = nullptr;    // the engine while its set-up runs, null after
MoteurDeJeu* g_rechargeRetenue = nullptr;  // the engine whose reload waits for the later levels' package
bool g_attendreLaSuite = false;            // the set-up under way waits for that package first

// The later levels' package (their files, the trap's model and picture), which the page fetches behind the
// menu: true while it is not in yet, the page then showing its progress bar (or, if the package could not
// come, its error and a button that loads the page again).
bool SuiteAttendue() {
  // The braces hold JavaScript, which the formatter would break.
  // clang-format off
  return EM_ASM_INT({
    return Module.vireluneSuiteAttendue ? Module.vireluneSuiteAttendue() : 0;
  }) != 0;
  // clang-format on
}

// Asked before each reload: the shipped level 1 opens none of that package's files and never waits; any other
// level, shipped or shared, is held back until the package is in.
bool RetenirSansLaSuite(MoteurDeJeu& moteur) {
  const bool premierNiveau = moteur.m_niveauCourant == 1 && moteur.m_fichierImpose.empty();
  if (premierNiveau || !SuiteAttendue()) return false;
  g_rechargeRetenue = &moteur;
  return true;
}

// A reload held back leaves play, between two passes, for the set-up in steps, which waits for the package.
void ReprendreLaRechargeRetenue() {
  if (g_rechargeRetenue == nullptr) return;
  leMoteur = nullptr;
  g_rechargeRetenue->RepartirEnEtapes();
  g_enPreparation = g_rechargeRetenue;
  g_rechargeRetenue = nullptr;
  g_attendreLaSuite = true;
}

// The first frame drawn once before it is shown, piece by piece, with nothing written to the picture: the
// browser's GL emulation makes a shader program for each drawing state it meets for the first time, which made
// the first frame one long freeze. The pieces meet the frame's very states, in its order. The first follows
// the set-up's last step at once, the others come a display frame apart: the renderer compiles a program when
// it first draws with it, after the task, and the next piece's program would wait for that on the page's thread.
int g_morceauxRepetes = 0;

// Runs the set-up's next step, or once they are all done the rehearsal's next piece; true once both are done.
bool EtapeSuivante(MoteurDeJeu& moteur) {
  if (moteur.EtapesInitialisationFaites() < MoteurDeJeu::NombreEtapesInitialisation()) {
    moteur.PoursuivreInitialisation();
    return false;
  }
  glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
  moteur.AfficheMorceau(g_morceauxRepetes++);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  return g_morceauxRepetes >= MoteurDeJeu::NOMBRE_MORCEAUX_IMAGE;
}

// One step of the set-up or of the rehearsal, shown by the page's progress bar; true when this pass ran one
// (the last included), false once the engine plays. The set-up's steps do not wait for the display: each is a
// task of its own, queued as soon as the one before ends (the page still paints and reads input between them);
// the rehearsal's pieces after the first, then the passes, follow the display.
bool PreparerLeMoteur() {
  if (g_enPreparation == nullptr) return false;
  if (g_attendreLaSuite) {
    if (SuiteAttendue()) return true;
    g_attendreLaSuite = false;
  }
  if (g_enPreparation->EtapesInitialisationFaites() == 0) {
    // Every set-up rehearses its own first frame: a level set up again may meet drawing states of its own
    // (the traps'), and the display's pace comes back with the rehearsal's first piece.
    g_morceauxRepetes = 0;
    emscripten_set_main_loop_timing(EM_TIMING_SETIMMEDIATE, 0);
  }
  const bool pret = EtapeSuivante(*g_enPreparation);
  if (g_morceauxRepetes == 1) emscripten_set_main_loop_timing(EM_TIMING_RAF, 1);
  // The braces hold JavaScript, which the formatter would break.
  // clang-format off
  EM_ASM({
    if (Module.vireluneEtape) Module.vireluneEtape($0, $1);
  }, g_enPreparation->EtapesInitialisationFaites() + g_morceauxRepetes,
     MoteurDeJeu::NombreEtapesInitialisation() + MoteurDeJeu::NOMBRE_MORCEAUX_IMAGE);
  // clang-format on
  if (pret) {
    leMoteur = g_enPreparation;
    g_enPreparation = nullptr;
  }
  return true;
}

// The browser's SDL reads the pads only when SDL_Init itself was asked for the joysticks; the game starts them
// on their own (and its sound's SDL_Init would forget them anyway): the pads opened are read here, their events
// then waiting for the pass like the keyboard's.
void Passe() {
  SDL_JoystickUpdate();
  g_passe();
}

// A hidden page draws no frame: the game's clock holds meanwhile, so the countdown, the animations and the rules
// take up where they stopped, and the music pauses, to come back if it was playing.
EM_BOOL VisibiliteChangee(int, const EmscriptenVisibilityChangeEvent* evenement, void*) {
  const bool musique = leMoteur != nullptr && leMoteur->m_son->m_musiqueJouee;
  if (evenement->hidden) {
    RetenirTicks();
    if (musique) Mix_PauseMusic();
  } else {
    RelacherTicks();
    if (musique) Mix_ResumeMusic();
  }
  return EM_FALSE;
}

void PasseDuNavigateur() {
  ReprendreLaRechargeRetenue();
  if (PreparerLeMoteur()) return;
  HorlogeDuTest& horloge = Horloge();
  if (!horloge.simulee) {
    Passe();
    return;
  }
  for (int i = 0; i < horloge.passesParImage && horloge.credit >= PAS_REJEU_MS; ++i) {
    horloge.credit -= PAS_REJEU_MS;
    SimulerTicks(horloge.prochaine);
    horloge.prochaine += PAS_REJEU_MS;
    Passe();
    if (g_rechargeRetenue != nullptr) break;  // no pass more on the level left
  }
}

}  // namespace

void LancerBoucleWeb(MoteurDeJeu* enPreparation, void (*passe)()) {
  g_enPreparation = enPreparation;
  g_passe = passe;
  MoteurDeJeu::s_rechargeRetenue = RetenirSansLaSuite;
  if (Horloge().simulee) MoteurSonore::s_ecouteur = [](int code) { g_sonsDemandes.push_back({LireTicks(), code}); };
  emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, VisibiliteChangee);
  emscripten_set_main_loop(PasseDuNavigateur, 0, 1);
}

void TerminerProgrammeWeb() {
  emscripten_cancel_main_loop();
  emscripten_force_exit(0);
}

extern "C" {

// Grants ms more simulated milliseconds: one pass per PAS_REJEU_MS of them, on the next display frames.
EMSCRIPTEN_KEEPALIVE void virelune_avancer(unsigned int ms) { Horloge().credit += ms; }

// Takes back the simulated time granted and not yet played: the game waits at its next pass.
EMSCRIPTEN_KEEPALIVE void virelune_suspendre() { Horloge().credit = 0; }

// From now on at most n passes (at least 1) run in one display frame.
EMSCRIPTEN_KEEPALIVE void virelune_passes_par_image(int n) { Horloge().passesParImage = std::max(1, n); }

// The page has received the sounds and the music: a music asked for before starts now.
EMSCRIPTEN_KEEPALIVE void virelune_sons_arrives() {
  if (leMoteur != nullptr) leMoteur->m_son->ReprendreMusiqueAttendue();
}

// The game's state as the page's tests read it, one line of JSON (valid until the next call).
EMSCRIPTEN_KEEPALIVE const char* virelune_etat() {
  static std::string json;
  const HorlogeDuTest& horloge = Horloge();
  ObjetJSON etat;
  etat.Champ("prochaine", horloge.prochaine).Champ("credit", horloge.credit);
  // A reload held back leaves the level shown on its way out: no level is in play until the next is set up.
  if (leMoteur != nullptr && g_rechargeRetenue == nullptr) {
    etat.Champ("niveau", leMoteur->m_niveauCourant)
        .Champ("menu", leMoteur->m_menu->m_visible)
        .Champ("survol", leMoteur->m_camera->EstEnSurvol())
        .Champ("clesPrises", leMoteur->m_nbClesPrises)
        .Champ("clesAffichees", leMoteur->m_hud->m_clesPrises)
        .Champ("musique", leMoteur->m_son->m_musiqueJouee)
        .Champ("gagne", leMoteur->m_gagne)
        .Champ("ticks", LireTicks())
        .Champ("chrono", leMoteur->m_chrono->m_restant)
        .Champ("retenue", TicksRetenus())
        .Champ("musiqueEnPause", Mix_PausedMusic() != 0)
        .Champ("position", *leMoteur->m_ballon->GetPosition());
  }
  json = etat.Texte();
  return json.c_str();
}

// The effects the rules asked for since the start, in test mode: a JSON array of {"ms", "fichier"} (valid until
// the next call).
EMSCRIPTEN_KEEPALIVE const char* virelune_sons_demandes() {
  static std::string json;
  std::ostringstream texte;
  texte << "[";
  for (size_t i = 0; i < g_sonsDemandes.size(); ++i) {
    const char* fichier = MoteurSonore::FichierEffet(g_sonsDemandes[i].code);
    texte << (i == 0 ? "" : ", ") << "{\"ms\": " << g_sonsDemandes[i].ms << ", \"fichier\": \""
          << (fichier != nullptr ? fichier : "") << "\"}";
  }
  texte << "]";
  json = texte.str();
  return json.c_str();
}

}  // extern "C"
