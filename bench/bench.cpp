// virelune-bench: frame rate per level against the renderer's floor, reload time, time to first frame and memory.
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <GL/gl.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "image_plancher.h"
#include "mesure.h"
#include "moteurdejeu.h"
#include "partie.h"

extern char** environ;

namespace {

// Rounds of the frame-rate measurement. Each round measures, for every level, the floor and then the
// level, so that the load of the machine drifts alike on both; the medians of the rounds are kept.
const int TOURS = 5;
const int IMAGES_CHAUFFE = 20;   // frames drawn, not timed, before each timed run
const int IMAGES_MESUREES = 200; // timed frames per run: 3.2 s of game time, far from the 30 s limit
const int RECHARGES_CHRONOMETREES = 100;
const int LANCEMENTS = 5;        // fresh processes per first-frame figure
const int RECHARGES_MEMOIRE = 1000;

// Frames per second of draw, called IMAGES_MESUREES times after IMAGES_CHAUFFE untimed calls.
template <typename Dessin>
double ImagesParSeconde(Dessin dessin) {
  for (int i = 0; i < IMAGES_CHAUFFE; ++i) dessin();
  glFinish();
  const double debut = MaintenantMs();
  for (int i = 0; i < IMAGES_MESUREES; ++i) dessin();
  glFinish();
  return IMAGES_MESUREES * 1000.0 / (MaintenantMs() - debut);
}

struct Cadence {
  double plancher = 0;             // median of every floor run
  std::vector<double> niveaux;     // median of the rounds, index 0 = level 1
  std::vector<double> rapports;    // median of the rounds of level / floor just before, index 0 = level 1
};

Cadence MesurerCadence(PartieMesuree& partie, const ImagePlancher& plancher) {
  std::vector<double> plancherParRun;
  std::vector<std::vector<double>> niveauxParTour(NOMBRE_NIVEAUX);
  std::vector<std::vector<double>> rapportsParTour(NOMBRE_NIVEAUX);
  for (int tour = 0; tour < TOURS; ++tour) {
    for (Uint32 niveau = 1; niveau <= NOMBRE_NIVEAUX; ++niveau) {
      const double ipsPlancher = ImagesParSeconde([&] {
        SDL_PumpEvents();
        plancher.Dessine();
      });
      partie.Niveau(niveau);
      const double ipsNiveau = ImagesParSeconde([&] { partie.Image(); });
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

// Median of RECHARGES_CHRONOMETREES reloads in milliseconds, going through the six levels in turn.
double MesurerRecharge(PartieMesuree& partie) {
  std::vector<double> durees;
  for (int i = 0; i < RECHARGES_CHRONOMETREES; ++i) {
    partie.Moteur().m_niveauCourant = 1 + static_cast<Uint32>(i) % NOMBRE_NIVEAUX;
    const double debut = MaintenantMs();
    partie.Recharger();
    durees.push_back(MaintenantMs() - debut);
    partie.Image();
  }
  return Mediane(durees);
}

// Runs a program of the benchmark with its arguments and gives back its standard output; *lancement
// receives the monotonic time just before the process was created. Empty output when it cannot run.
std::string Executer(const std::vector<std::string>& arguments, double* lancement) {
  int tube[2];
  if (pipe(tube) != 0) return "";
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
  if (erreur == 0) waitpid(processus, nullptr, 0);
  return sortie;
}

// The number after "cle " in a program's output; -1 when the line is missing.
double Valeur(const std::string& sortie, const std::string& cle) {
  const std::string motif = cle + " ";
  size_t position = sortie.find(motif);
  while (position != std::string::npos && position != 0 && sortie[position - 1] != '\n') {
    position = sortie.find(motif, position + 1);
  }
  if (position == std::string::npos) return -1.0;
  return std::atof(sortie.c_str() + position + motif.size());
}

// Median over LANCEMENTS fresh processes of the milliseconds from process creation to the first swap.
double PremiereImage(const std::string& programme) {
  std::vector<double> durees;
  for (int i = 0; i < LANCEMENTS; ++i) {
    double lancement = 0;
    const double premiereImage = Valeur(Executer({programme, "premiere-image"}, &lancement), "premiere_image_ms");
    if (premiereImage >= 0) durees.push_back(premiereImage - lancement);
  }
  return durees.size() == LANCEMENTS ? Mediane(durees) : -1.0;
}

std::string ProgrammeVoisin(const std::string& nom) {
  std::error_code erreur;
  const std::filesystem::path ici = std::filesystem::read_symlink("/proc/self/exe", erreur).parent_path();
  return (ici / nom).string();
}

}  // namespace

int main() {
  std::setvbuf(stdout, nullptr, _IOLBF, 0);  // one line at a time: the figures show as they come
  if (!std::filesystem::exists("data/niveaux/niveau1.lvl")) {
    std::fputs("virelune-bench se lance depuis le dossier qui contient data/ et sons/\n", stderr);
    return 1;
  }
  const std::string jeu = ProgrammeVoisin("virelune-bench-jeu");
  const std::string programmePlancher = ProgrammeVoisin("virelune-bench-plancher");

  // The fresh processes first, while this one has no window: a window holding the pointer grab (the game
  // grabs it in play) would make each new game window wait for it.
  const double premiereImageJeu = PremiereImage(jeu);
  const double premiereImagePlancher = PremiereImage(programmePlancher);
  std::printf("premiere image : jeu %.1f ms, plancher %.1f ms\n", premiereImageJeu, premiereImagePlancher);

  double lancement = 0;
  const std::string memoireJeu = Executer({jeu, "memoire", std::to_string(RECHARGES_MEMOIRE)}, &lancement);
  const std::string memoirePlancher = Executer({programmePlancher, "memoire"}, &lancement);
  const double rssJeu = Valeur(memoireJeu, "rss_mb");
  const double rssApresRecharges = Valeur(memoireJeu, "rss_recharges_mb");
  const double rssPlancher = Valeur(memoirePlancher, "rss_mb");
  std::printf("memoire : jeu %.1f Mio, apres %d recharges %.1f Mio, plancher %.1f Mio\n", rssJeu, RECHARGES_MEMOIRE,
              rssApresRecharges, rssPlancher);
  std::printf("tas utilise : %.2f Mio apres le niveau 1, %.2f Mio apres %d recharges\n", Valeur(memoireJeu, "tas_mb"),
              Valeur(memoireJeu, "tas_recharges_mb"), RECHARGES_MEMOIRE);

  PartieMesuree partie;
  const ImagePlancher plancher;
  const Cadence cadence = MesurerCadence(partie, plancher);
  double pireNiveau = cadence.niveaux[0];
  for (Uint32 niveau = 1; niveau <= NOMBRE_NIVEAUX; ++niveau) {
    const double ips = cadence.niveaux[niveau - 1];
    pireNiveau = std::min(pireNiveau, ips);
    std::printf("niveau %u : %.1f images/s, %.3f du plancher mesure juste avant\n", niveau, ips,
                cadence.rapports[niveau - 1]);
  }
  std::printf("plancher : %.1f images/s\n", cadence.plancher);
  const double rechargeMs = MesurerRecharge(partie);
  std::printf("recharge : %.2f ms (mediane de %d)\n", rechargeMs, RECHARGES_CHRONOMETREES);

  std::printf(
      "{\"fps_floor\": %.2f, \"fps_game_min\": %.2f, \"game_to_floor\": %.4f, \"reload_ms\": %.3f, "
      "\"first_frame_ms\": %.2f, \"first_frame_floor_ms\": %.2f, \"rss_mb\": %.2f, \"rss_floor_mb\": %.2f, "
      "\"rss_growth_mb_1000_reloads\": %.3f}\n",
      cadence.plancher, pireNiveau, pireNiveau / cadence.plancher, rechargeMs, premiereImageJeu,
      premiereImagePlancher, rssJeu, rssPlancher, rssApresRecharges - rssJeu);
  return 0;
}
