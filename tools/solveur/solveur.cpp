// From a level file to a confirmed winning script, trying the next best plan when the engine disagrees.
#include "solveur.h"

#include <cstdio>
#include <sstream>

#include "chrono.h"
#include "pilote.h"
#include "recherche.h"

namespace {

const int ESSAIS_MAXIMUM = 40;  // plans played on the engine before giving up

// Two decimals, so 12340 ms gives "12.34 s".
std::string Secondes(double ms) {
  char texte[32];
  std::snprintf(texte, sizeof texte, "%.2f s", ms / 1000.0);
  return texte;
}

// Reads tempsMs, resteMs and etapes, so all three must be set before the call.
std::string Entete(const Solution& solution) {
  return "# résolu en " + Secondes(solution.tempsMs) + ", il reste " + Secondes(solution.resteMs) + " des " +
         Secondes(COMPTE_A_REBOURS_MS) + " du compte à rebours, " + std::to_string(solution.etapes) + " coups\n";
}

// Replays the script from scratch; true when the engine confirms the win, with the countdown left.
bool Confirmer(const OptionsRejeu& options, const Script& script, Solution* solution) {
  // On a failed replay the solution is left untouched, so the caller can go on to another plan.
  const EtatFinal etat = Rejouer(options, script);
  if (!etat.gagne) return false;
  // tempsRestant is a fraction of the countdown: at 0.25, a quarter is left and three quarters
  // were used.
  solution->resteMs = etat.tempsRestant * COMPTE_A_REBOURS_MS;
  solution->tempsMs = COMPTE_A_REBOURS_MS - solution->resteMs;
  return true;
}

// "+x", "-z": an axis as a designer writes it.
std::string NomAxe(const Vec3& axe) {
  // Expects a unit vector along one axis: the sum of the components then gives the sign, so (0,
  // -1, 0) becomes "-y".
  const char* const lettre = axe.x != 0 ? "x" : axe.y != 0 ? "y" : "z";
  return std::string(axe.x + axe.y + axe.z > 0 ? "+" : "-") + lettre;
}

}  // namespace

// Each try searches under the moves forbidden so far, drives the plan on the engine, then replays
// the resulting script. A plan that fails at a known step adds that step to the forbidden moves,
// which makes the next search differ.
Solution Resoudre(const OptionsRejeu& options, Etendue etendue) {
  Solution solution;
  NiveauLu niveau;
  if (!LireFichierNiveau(options.fichierNiveau, &niveau)) {
    solution.raison = "le fichier de niveau " + options.fichierNiveau + " ne peut pas être ouvert";
    return solution;
  }
  // Stored before any verdict, so the remarks reach the caller even when the level is lost.
  solution.remarques = niveau.remarques;
  for (const Remarque& remarque : VerifierDepart(niveau.grille)) solution.remarques.push_back(remarque);
  const Regles regles(niveau.grille);
  solution.raison = ObstacleEvident(regles);
  if (!solution.raison.empty()) return solution;
  // Dereferenced without a test: ObstacleEvident must give a reason whenever EtatInitial is empty.
  const Etat depart = *regles.EtatInitial();
  Interdits interdits;
  std::string dernierEchec;
  for (; solution.essais < ESSAIS_MAXIMUM; ++solution.essais) {
    const Recherche recherche = Chercher(regles, depart, interdits, etendue);
    if (!recherche.trouve) {
      // On the first try nothing is forbidden yet, so the level itself is the cause; later, the
      // exclusions may be.
      solution.raison =
          solution.essais == 0
              ? ExpliquerEchec(regles, recherche)
              : "aucun plan ne se joue dans le jeu comme les règles le prévoient (dernier : " + dernierEchec + ")";
      return solution;
    }
    if (recherche.plan.dureeMs > COMPTE_A_REBOURS_MS) {
      solution.raison = "tout chemin jusqu'à la sortie prend plus de " + std::to_string(COMPTE_A_REBOURS_MS / 1000) +
                        " s (le plus rapide prend environ " + Secondes(recherche.plan.dureeMs) + ")";
      return solution;
    }
    const Conduite conduite = Conduire(options, recherche.plan);
    if (conduite.gagne && Confirmer(options, conduite.script, &solution)) {
      solution.gagne = true;
      // Set before Entete, which prints it.
      solution.etapes = recherche.plan.etapes.size();
      solution.script = TexteDuScript(conduite.script, Entete(solution));
      solution.raison.clear();
      solution.bilan = Bilan(regles, recherche.plan);
      solution.etatsAtteints = recherche.etatsAtteints;
      solution.impasses = recherche.impasses;
      solution.impassesEnChemin = recherche.impassesEnChemin;
      return solution;
    }
    dernierEchec = conduite.gagne ? "le rejeu du script n'a pas gagné" : conduite.raison;
    // With no step to blame, nothing new would be forbidden and the same search would be repeated.
    if (!conduite.horsDuPlan) break;
    const Etape& fautive = recherche.plan.etapes[conduite.etapeFautive];
    // Only this action from this exact state is excluded; the same action elsewhere stays
    // available.
    interdits.insert({NumeroEtat(fautive.depart), fautive.action});
  }
  // Reached after ESSAIS_MAXIMUM rejected plans or the early break above.
  solution.raison = "aucun plan n'a été confirmé par le jeu (dernier : " + dernierEchec + ")";
  return solution;
}

std::string StatistiquesEnJSON(const Solution& solution) {
  std::ostringstream json;
  // Adding 0.5 before the cast rounds to the nearest millisecond: 1234.6 gives 1235.
  json << "{\"tempsMs\": " << static_cast<long>(solution.tempsMs + 0.5)
       << ", \"resteMs\": " << static_cast<long>(solution.resteMs + 0.5) << ", \"coups\": {";
  for (int coup = 0; coup < static_cast<int>(Coup::NOMBRE); ++coup) {
    json << (coup == 0 ? "" : ", ") << "\"" << NomCoup(static_cast<Coup>(coup)) << "\": " << solution.bilan.coups[coup];
  }
  json << "}, \"hauteursDesChutes\": [";
  for (size_t i = 0; i < solution.bilan.hauteursDesChutes.size(); ++i) {
    json << (i == 0 ? "" : ", ") << solution.bilan.hauteursDesChutes[i];
  }
  json << "], \"pesanteurs\": [";
  // Skipped axes make the index useless for placing commas: with mask 6, axis 1 comes first.
  bool premiere = true;
  for (int axe = 0; axe < NOMBRE_AXES; ++axe) {
    if ((solution.bilan.pesenteurs & (1u << axe)) == 0) continue;
    json << (premiere ? "" : ", ") << "\"" << NomAxe(Axe(axe)) << "\"";
    premiere = false;
  }
  json << "], \"piegesEvites\": " << solution.bilan.piegesEvites << ", \"etats\": " << solution.etatsAtteints
       << ", \"impasses\": " << solution.impasses << ", \"impassesEnChemin\": " << solution.impassesEnChemin << "}";
  return json.str();
}
