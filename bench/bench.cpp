// virelune-bench: frame rate per level against the renderer's floor, reload time, time to first frame and memory.
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "entetes_gl.h"
#include "image_plancher.h"
#include "mesure.h"
#include "moteurdejeu.h"
#include "partie.h"

extern char** environ;

namespace {

const char* const USAGE = "usage : virelune-bench [--court]\n";

// How much the benchmark measures. The full run gives the published figures; the short one, a few frames a
// level, only shows that every figure can be produced.
struct Reglages {
  // Rounds of the frame-rate measurement. Each round measures, for every level, the floor and then the
  // level, so that the load of the machine drifts alike on both; the medians of the rounds are kept.
  int tours;
  int imagesChauffe;   // frames drawn, not timed, before each timed run
  int imagesMesurees;  // timed frames per run; 200 are 3.2 s of game time, far from the 30 s limit
  int rechargesChronometrees;
  int lancements;  // fresh processes per first-frame figure
  int rechargesMemoire;
};
const Reglages COMPLET = {5, 20, 200, 100, 5, 1000};
const Reglages COURT = {1, 2, 5, 6, 1, 6};

// A benchmark that cannot produce one of its figures: the message says which, and the run fails.
struct FigureManquante : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Frames per second of draw, called imagesMesurees times after imagesChauffe untimed calls.
template <typename Dessin>
double ImagesParSeconde(const Reglages& reglages, Dessin dessin) {
  for (int i = 0; i < reglages.imagesChauffe; ++i) dessin();
  glFinish();
  const double debut = MaintenantMs();
  for (int i = 0; i < reglages.imagesMesurees; ++i) dessin();
  glFinish();
  return reglages.imagesMesurees * 1000.0 / (MaintenantMs() - debut);
}

struct Cadence {
  double plancher = 0;           // median of every floor run
  std::vector<double> niveaux;   // median of the rounds, index 0 = level 1
  std::vector<double> rapports;  // median of the rounds of level / floor just before, index 0 = level 1
};

Cadence MesurerCadence(const Reglages& reglages, PartieMesuree& partie, const ImagePlancher& plancher) {
  std::vector<double> plancherParRun;
  std::vector<std::vector<double>> niveauxParTour(NOMBRE_NIVEAUX);
  std::vector<std::vector<double>> rapportsParTour(NOMBRE_NIVEAUX);
  for (int tour = 0; tour < reglages.tours; ++tour) {
    for (Uint32 niveau = 1; niveau <= NOMBRE_NIVEAUX; ++niveau) {
      const double ipsPlancher = ImagesParSeconde(reglages, [&] {
        SDL_PumpEvents();
        plancher.Dessine();
      });
      if (!partie.Niveau(niveau)) throw FigureManquante("le niveau " + std::to_string(niveau) + " ne se charge pas");
      const double ipsNiveau = ImagesParSeconde(reglages, [&] { partie.Image(); });
      plancherParRun.push_back(ipsPlancher);
      niveauxParTour[niveau - 1].push_back(ipsNiveau);
      rapportsParTour[niveau - 1].push_back(ipsNiveau / ipsPlancher);
    }
  }
  Cadence cadence;
  cadence.plancher = Mediane(plancherParRun);
  for (Uint32 i = 0; i < NOMBRE_NIVEAUX; ++i) {
    cadence.niveaux.push_back(Mediane(niveauxParTour[i]));
    cadence.rapports.push_back(Mediane(rapportsParTour[i]));
  }
  return cadence;
}

// Median of the timed reloads in milliseconds, going through the six levels in turn.
double MesurerRecharge(const Reglages& reglages, PartieMesuree& partie) {
  std::vector<double> durees;
  for (int i = 0; i < reglages.rechargesChronometrees; ++i) {
    partie.Moteur().m_niveauCourant = 1 + static_cast<Uint32>(i) % NOMBRE_NIVEAUX;
    const double debut = MaintenantMs();
    partie.Recharger();
    durees.push_back(MaintenantMs() - debut);
    partie.Image();
  }
  return Mediane(durees);
}

// Runs a program of the benchmark with its arguments and gives back its standard output; *lancement
// receives the monotonic time just before the process was created. A program that cannot be started, is
// killed or exits with a code other than 0 fails the benchmark.
std::string Executer(const std::vector<std::string>& arguments, double* lancement) {
  int tube[2];
  if (pipe(tube) != 0) throw FigureManquante("pas de tube pour lire " + arguments[0]);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, tube[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, tube[0]);
  std::vector<char*> argv;
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  pid_t processus = 0;
  *lancement = MaintenantMs();
  const int erreur = posix_spawn(&processus, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  close(tube[1]);
  std::string sortie;
  char tampon[4096];
  ssize_t lus = 0;
  while (erreur == 0 && (lus = read(tube[0], tampon, sizeof tampon)) > 0) sortie.append(tampon, lus);
  close(tube[0]);
  if (erreur != 0) throw FigureManquante(arguments[0] + " ne se lance pas : " + std::strerror(erreur));
  int statut = 0;
  if (waitpid(processus, &statut, 0) != processus) throw FigureManquante(arguments[0] + " : fin introuvable");
  if (WIFSIGNALED(statut)) {
    throw FigureManquante(arguments[0] + " " + arguments[1] + " tue par le signal " + std::to_string(WTERMSIG(statut)));
  }
  if (WEXITSTATUS(statut) != 0) {
    throw FigureManquante(arguments[0] + " " + arguments[1] + " sort avec le code " +
                          std::to_string(WEXITSTATUS(statut)));
  }
  return sortie;
}

// The number after "cle " at the start of a line of a program's output; a missing line or a line without a
// finite number fails the benchmark.
double Valeur(const std::string& sortie, const std::string& cle) {
  const std::string motif = cle + " ";
  size_t position = sortie.find(motif);
  while (position != std::string::npos && position != 0 && sortie[position - 1] != '\n') {
    position = sortie.find(motif, position + 1);
  }
  if (position == std::string::npos) throw FigureManquante("pas de figure " + cle);
  const char* debut = sortie.c_str() + position + motif.size();
  char* fin = nullptr;
  const double valeur = std::strtod(debut, &fin);
  if (fin == debut || !std::isfinite(valeur)) throw FigureManquante("figure " + cle + " illisible");
  return valeur;
}

// Median over the fresh processes of the milliseconds from process creation to the first swap.
double PremiereImage(const Reglages& reglages, const std::string& programme) {
  std::vector<double> durees;
  for (int i = 0; i < reglages.lancements; ++i) {
    double lancement = 0;
    const double premiereImage = Valeur(Executer({programme, "premiere-image"}, &lancement), "premiere_image_ms");
    durees.push_back(premiereImage - lancement);
  }
  return Mediane(durees);
}

std::string ProgrammeVoisin(const std::string& nom) {
  std::error_code erreur;
  const std::filesystem::path ici = std::filesystem::read_symlink("/proc/self/exe", erreur).parent_path();
  return (ici / nom).string();
}

// Every figure of the JSON line must be a number: a frame rate or a memory reading that came out as
// infinity or NaN (no frame timed, nothing read) is a figure the run did not produce.
void VerifierFigures(const std::vector<std::pair<const char*, double>>& figures) {
  for (const auto& [nom, valeur] : figures) {
    if (!std::isfinite(valeur)) throw FigureManquante(std::string("figure ") + nom + " non mesuree");
  }
}

int Mesurer(const Reglages& reglages) {
  const std::string jeu = ProgrammeVoisin("virelune-bench-jeu");
  const std::string programmePlancher = ProgrammeVoisin("virelune-bench-plancher");

  // The fresh processes first, while this one has no window: a window holding the pointer grab (the game
  // grabs it in play) would make each new game window wait for it.
  const double premiereImageJeu = PremiereImage(reglages, jeu);
  const double premiereImagePlancher = PremiereImage(reglages, programmePlancher);
  std::printf("premiere image : jeu %.1f ms, plancher %.1f ms\n", premiereImageJeu, premiereImagePlancher);

  double lancement = 0;
  const std::string memoireJeu = Executer({jeu, "memoire", std::to_string(reglages.rechargesMemoire)}, &lancement);
  const std::string memoirePlancher = Executer({programmePlancher, "memoire"}, &lancement);
  const double rssJeu = Valeur(memoireJeu, "rss_mb");
  const double rssApresRecharges = Valeur(memoireJeu, "rss_recharges_mb");
  const double rssPlancher = Valeur(memoirePlancher, "rss_mb");
  std::printf("memoire : jeu %.1f Mio, apres %d recharges %.1f Mio, plancher %.1f Mio\n", rssJeu,
              reglages.rechargesMemoire, rssApresRecharges, rssPlancher);
  std::printf("tas utilise : %.2f Mio apres le niveau 1, %.2f Mio apres %d recharges\n", Valeur(memoireJeu, "tas_mb"),
              Valeur(memoireJeu, "tas_recharges_mb"), reglages.rechargesMemoire);

  PartieMesuree partie;
  const ImagePlancher plancher;
  const Cadence cadence = MesurerCadence(reglages, partie, plancher);
  double pireNiveau = cadence.niveaux[0];
  for (Uint32 niveau = 1; niveau <= NOMBRE_NIVEAUX; ++niveau) {
    const double ips = cadence.niveaux[niveau - 1];
    pireNiveau = std::min(pireNiveau, ips);
    std::printf("niveau %u : %.1f images/s, %.3f du plancher mesure juste avant\n", niveau, ips,
                cadence.rapports[niveau - 1]);
  }
  std::printf("plancher : %.1f images/s\n", cadence.plancher);
  const double rechargeMs = MesurerRecharge(reglages, partie);
  std::printf("recharge : %.2f ms (mediane de %d)\n", rechargeMs, reglages.rechargesChronometrees);

  VerifierFigures({{"fps_floor", cadence.plancher},
                   {"fps_game_min", pireNiveau},
                   {"game_to_floor", pireNiveau / cadence.plancher},
                   {"reload_ms", rechargeMs},
                   {"first_frame_ms", premiereImageJeu},
                   {"first_frame_floor_ms", premiereImagePlancher}});
  std::printf(
      "{\"fps_floor\": %.2f, \"fps_game_min\": %.2f, \"game_to_floor\": %.4f, \"reload_ms\": %.3f, "
      "\"first_frame_ms\": %.2f, \"first_frame_floor_ms\": %.2f, \"rss_mb\": %.2f, \"rss_floor_mb\": %.2f, "
      "\"rss_growth_mb_%d_reloads\": %.3f}\n",
      cadence.plancher, pireNiveau, pireNiveau / cadence.plancher, rechargeMs, premiereImageJeu, premiereImagePlancher,
      rssJeu, rssPlancher, reglages.rechargesMemoire, rssApresRecharges - rssJeu);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::setvbuf(stdout, nullptr, _IOLBF, 0);  // one line at a time: the figures show as they come
  const std::string option = argc > 1 ? argv[1] : "";
  if (argc > 2 || (argc == 2 && option != "--court")) {
    std::fputs(USAGE, stderr);
    return 2;
  }
  if (!std::filesystem::exists("data/niveaux/niveau1.lvl")) {
    std::fputs("virelune-bench se lance depuis le dossier qui contient data/ et sons/\n", stderr);
    return 1;
  }
  try {
    return Mesurer(option == "--court" ? COURT : COMPLET);
  } catch (const FigureManquante& echec) {
    std::fprintf(stderr, "virelune-bench : %s\n", echec.what());
    return 1;
  }
}
