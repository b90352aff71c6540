// From a level file to a confirmed winning script, trying the next best plan when the engine disagrees.
#include "solveur.h"

#include <cstdio>
#include <sstream>

#include "chrono.h"
#include "pilote.h"
#include "recherche.h"

namespace {

// The countdown of one attempt, signed like the durations it is compared with.
const int COMPTE_A_REBOURS_MS = static_cast<int>(DUREE_COMPTE_A_REBOURS_MS);
const int ESSAIS_MAXIMUM = 40;  // plans played on the engine before giving up

std::string Secondes(double ms) {
  char texte[32];
  std::snprintf(texte, sizeof texte, "%.2f s", ms / 1000.0);
  return texte;
}

std::string Entete(const Solution& solution) {
  return "# résolu en " + Secondes(solution.tempsMs) + ", il reste " + Secondes(solution.resteMs) + " des " +
         Secondes(COMPTE_A_REBOURS_MS) + " du compte à rebours, " + std::to_string(solution.etapes) + " coups\n";
}

// Replays the script from scratch; true when the engine confirms the win, with the countdown left.
bool Confirmer(const OptionsRejeu& options, const Script& script, Solution* solution) {
  const EtatFinal etat = Rejouer(options, script);
  if (!etat.gagne) return false;
  solution->resteMs = etat.tempsRestant * COMPTE_A_REBOURS_MS;
  solution->tempsMs = COMPTE_A_REBOURS_MS - solution->resteMs;
  return true;
}

}  // namespace

Solution Resoudre(const OptionsRejeu& options) {
  Solution solution;
  NiveauLu niveau;
  if (!LireFichierNiveau(options.fichierNiveau, &niveau)) {
    solution.raison = "le fichier de niveau " + options.fichierNiveau + " ne peut pas être ouvert";
    return solution;
  }
  solution.remarques = niveau.remarques;
  for (const Remarque& remarque : VerifierDepart(niveau.grille)) solution.remarques.push_back(remarque);
  const Regles regles(niveau.grille);
  solution.raison = ObstacleEvident(regles);
  if (!solution.raison.empty()) return solution;
  const Etat depart = *regles.EtatInitial();
  Interdits interdits;
  std::string dernierEchec;
  for (; solution.essais < ESSAIS_MAXIMUM; ++solution.essais) {
    const Recherche recherche = Chercher(regles, depart, interdits);
    if (!recherche.trouve) {
      solution.raison = solution.essais == 0 ? ExpliquerEchec(regles, recherche)
                                             : "aucun plan ne se joue dans le jeu comme les règles le prévoient (dernier : " +
                                                   dernierEchec + ")";
      return solution;
    }
    if (recherche.plan.dureeMs > COMPTE_A_REBOURS_MS) {
      solution.raison = "tout chemin jusqu'à la sortie prend plus de " + std::to_string(COMPTE_A_REBOURS_MS / 1000) +
                        " s (le plus rapide prend environ " +
                        Secondes(recherche.plan.dureeMs) + ")";
      return solution;
    }
    const Conduite conduite = Conduire(options, recherche.plan);
    if (conduite.gagne && Confirmer(options, conduite.script, &solution)) {
      solution.gagne = true;
      solution.etapes = recherche.plan.etapes.size();
      solution.script = TexteDuScript(conduite.script, Entete(solution));
      solution.raison.clear();
      return solution;
    }
    dernierEchec = conduite.gagne ? "le rejeu du script n'a pas gagné" : conduite.raison;
    if (!conduite.horsDuPlan) break;
    const Etape& fautive = recherche.plan.etapes[conduite.etapeFautive];
    interdits.insert({NumeroEtat(fautive.depart), fautive.action});
  }
  solution.raison = "aucun plan n'a été confirmé par le jeu (dernier : " + dernierEchec + ")";
  return solution;
}
