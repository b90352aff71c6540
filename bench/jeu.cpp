// virelune-bench-jeu: the game's own start-up in a fresh process, timed to its first frame, its peak memory, or
// its frame rate on a level won by its plan.

#include <cstdio>
#include <cstdlib>
#include <string>

#include "boucledejeu.h"
#include "entetes_gl.h"
#include "mesure.h"
#include "moteurdejeu.h"
#include "niveau.h"
#include "partie.h"
#include "rejeu.h"

namespace {

const char* const USAGE =
    "usage : virelune-bench-jeu premiere-image | memoire RECHARGES | cadence NIVEAU SCRIPT DUREE_MS\n";
// Frames drawn on level 1 before its peak memory is read.
const int IMAGES_NIVEAU = 100;
const long MAX_RECHARGES = 100000;
const double MAX_DUREE_MS = 600000;

// Starts exactly as the game's main loop does, real time included, and prints the monotonic time
// (milliseconds) right after the first frame's buffer swap.
int PremiereImage() {
  MoteurDeJeu* moteur = new MoteurDeJeu();
  BoucleDeJeu(*moteur, BoucleDeJeu::TOUTES_LES_ENTREES).Passe();
  std::printf("premiere_image_ms %.3f\n", MaintenantMs());
  std::fflush(stdout);
  delete moteur;
  return 0;
}

// Prints the peak memory and the heap in use under the two names; false when the peak cannot be read.
bool ImprimerMemoire(const char* nomPic, const char* nomTas) {
  const double pic = PicMemoireMo();
  if (pic < 0) {
    std::fputs("virelune-bench-jeu : VmHWM illisible dans /proc/self/status\n", stderr);
    return false;
  }
  std::printf("%s %.3f\n%s %.3f\n", nomPic, pic, nomTas, TasUtiliseMo());
  return true;
}

// Peak memory after playing level 1, then after the given number of reloads, each followed by a frame.
// Exit code 1 when level 1 does not start or a reading is missing.
int Memoire(long recharges) {
  PartieMesuree partie;
  if (!partie.Commencer()) return 1;
  for (int i = 0; i < IMAGES_NIVEAU; ++i) partie.Image();
  if (!ImprimerMemoire("rss_mb", "tas_mb")) return 1;
  for (long i = 0; i < recharges; ++i) {
    partie.Recharger();
    partie.Image();
  }
  return ImprimerMemoire("rss_recharges_mb", "tas_recharges_mb") ? 0 : 1;
}

// The level (1 to 6) played by its script up to the win, then drawn on for dureeMs of real time, one frame
// every PAS_REJEU_MS of simulated time: the scene the web benchmark measures in the page, for the desktop's
// figures beside it. Prints the frames per second and the processor milliseconds per frame; exit code 1
// when the script cannot be read or does not win the level.
int Cadence(Uint32 niveau, const char* fichierScript, double dureeMs) {
  const Script script = LireFichierScript(fichierScript);
  if (!script.erreur.empty()) {
    std::fprintf(stderr, "virelune-bench-jeu : %s : %s\n", fichierScript, script.erreur.c_str());
    return 1;
  }
  OptionsRejeu options;
  options.niveau = niveau;
  options.fichierNiveau = "data/niveaux/niveau" + std::to_string(niveau) + ".lvl";
  Rejeu rejeu(options);
  rejeu.Jouer(script);
  if (!rejeu.Etat().gagne) {
    std::fprintf(stderr, "virelune-bench-jeu : le niveau %u n'est pas gagné par %s\n", niveau, fichierScript);
    return 1;
  }
  glFinish();
  const double debut = MaintenantMs();
  const double processeurAuDebut = TempsProcesseurMs();
  long images = 0;
  while (MaintenantMs() - debut < dureeMs) {
    // The next frame only: the call plays from the frame after the last one up to this end event.
    rejeu.Jouer(Script{{EvenementScript{rejeu.Etat().ms + options.pas, TypeEvenement::Fin, SDLK_UNKNOWN}}, ""});
    ++images;
  }
  glFinish();
  const double ecoule = MaintenantMs() - debut;
  std::printf("images_par_seconde %.3f\ncpu_ms_par_image %.3f\n", images * 1000.0 / ecoule,
              (TempsProcesseurMs() - processeurAuDebut) / images);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string mode = argc > 1 ? argv[1] : "";
  if (mode == "premiere-image" && argc == 2) return PremiereImage();
  if (mode == "memoire" && argc == 3) {
    char* fin = nullptr;
    const long recharges = std::strtol(argv[2], &fin, 10);
    if (*fin == '\0' && recharges >= 0 && recharges <= MAX_RECHARGES) return Memoire(recharges);
  }
  if (mode == "cadence" && argc == 5) {
    char* fin = nullptr;
    const long niveau = std::strtol(argv[2], &fin, 10);
    const bool niveauLu = *fin == '\0' && niveau >= 1 && niveau <= static_cast<long>(NOMBRE_NIVEAUX);
    const double duree = std::strtod(argv[4], &fin);
    if (niveauLu && *fin == '\0' && duree > 0 && duree <= MAX_DUREE_MS)
      return Cadence(static_cast<Uint32>(niveau), argv[3], duree);
  }
  std::fputs(USAGE, stderr);
  return 2;
}
