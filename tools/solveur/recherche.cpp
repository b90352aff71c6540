// Dijkstra on the rules' move durations, and the reasons a level cannot be won, in a designer's words.
#include "recherche.h"

#include <cstdlib>
#include <functional>
#include <queue>
#include <unordered_map>

namespace {

// Of two ways that take the same time, the one with fewer key presses is the simpler to follow; a
// jump counts its space bar on top of the cells that forward is held for.
struct Cout {
  int dureeMs;
  int appuis;
  bool operator<(const Cout& autre) const {
    // Time decides first and presses only break a tie: 900 ms with 5 presses beats 1000 ms with 1,
    // and 900 ms with 3 presses beats both.
    return dureeMs != autre.dureeMs ? dureeMs < autre.dureeMs : appuis < autre.appuis;
  }
};

// A roll or a turn adds one press, a jump over 2 cells adds 3. As the press count grows with each
// move, a move that takes no time would still cost more than standing still.
Cout Ajouter(const Cout& cout, Action action, const Issue& issue) {
  const int cases = CasesDuSaut(action);
  return {cout.dureeMs + issue.dureeMs, cout.appuis + (cases == 0 ? 1 : cases + 1)};
}

// Ties of cost go to the smaller state number: a total order, so that the queue pops the same states in
// the same order with any standard library, and the desktop and the browser find the same plan.
struct Noeud {
  Cout cout;
  std::uint64_t cle;
  bool operator>(const Noeud& autre) const {
    if (autre.cout < cout) return true;
    return !(cout < autre.cout) && cle > autre.cle;
  }
};

// How each state was first reached at its best duration.
struct Provenance {
  Cout cout;
  Etat etat;
  // The number of the state the move left from; a mere filler when estDepart is true, so a walk
  // backwards must test that flag first.
  std::uint64_t precedent;
  Action action;
  Issue issue;
  bool estDepart;
};

// The winning move has no entry in the table, so it comes in as derniere, and fin is the state it
// leaves from. The earlier moves are found by following precedent back to the start.
Plan Remonter(const std::unordered_map<std::uint64_t, Provenance>& vus, std::uint64_t fin, Etape derniere) {
  Plan plan;
  plan.dureeMs = vus.at(fin).cout.dureeMs + derniere.issue.dureeMs;
  plan.etapes.push_back(derniere);
  for (std::uint64_t cle = fin; !vus.at(cle).estDepart; cle = vus.at(cle).precedent) {
    const Provenance& provenance = vus.at(cle);
    // An entry holds the move that led into its state, so the state the move leaves from is read
    // in the predecessor's entry. Inserting at the front puts the steps in playing order.
    plan.etapes.insert(plan.etapes.begin(), {vus.at(provenance.precedent).etat, provenance.action, provenance.issue});
  }
  return plan;
}

// Bit i of the mask stands for m_cles[i]: mask 5 lists the keys 0 and 2.
std::string ListeDesCles(const Grille& grille, unsigned masque) {
  std::string texte;
  for (size_t i = 0; i < grille.m_cles.size(); ++i) {
    if ((masque & (1u << i)) == 0) continue;
    texte += (texte.empty() ? "" : ", ") + EnCoordonneesFichier(grille.m_cles[i].cellule);
  }
  return texte;
}

// The moves out of the states reached within the countdown, kept to count the dead ends afterwards.
struct Arc {
  std::uint64_t depuis;
  std::uint64_t vers;  // unused for a win
  int dureeMs;
  bool gagne;
};

// The fastest time from each state to a win, by Dijkstra from the winning moves backwards.
std::unordered_map<std::uint64_t, int> TempsJusquALaVictoire(const std::vector<Arc>& arcs) {
  // Holds pointers into arcs, which must therefore stay unchanged while this runs.
  std::unordered_map<std::uint64_t, std::vector<const Arc*>> entrants;
  using Attente = std::pair<int, std::uint64_t>;
  std::priority_queue<Attente, std::vector<Attente>, std::greater<Attente>> file;
  for (const Arc& arc : arcs) {
    if (arc.gagne) {
      // A state with several winning moves is queued once for each; the shortest comes out first
      // and counts.
      file.push({arc.dureeMs, arc.depuis});
    } else {
      entrants[arc.vers].push_back(&arc);
    }
  }
  std::unordered_map<std::uint64_t, int> restant;
  while (!file.empty()) {
    const auto [duree, etat] = file.top();
    file.pop();
    // The first time a state comes out is its shortest; emplace refuses the later ones. States
    // that no win can be reached from never enter the result.
    if (!restant.emplace(etat, duree).second) continue;
    for (const Arc* arc : entrants[etat]) {
      if (restant.count(arc->depuis) == 0) file.push({duree + arc->dureeMs, arc->depuis});
    }
  }
  return restant;
}

// The dead ends among the states reached: the exit no longer reachable before the countdown ends.
void CompterImpasses(const std::unordered_map<std::uint64_t, Provenance>& vus,
                     const std::vector<std::uint64_t>& atteints, const std::vector<Arc>& arcs, Recherche* recherche) {
  const std::unordered_map<std::uint64_t, int> restant = TempsJusquALaVictoire(arcs);
  for (std::uint64_t etat : atteints) {
    const int arrivee = vus.at(etat).cout.dureeMs;
    const auto trouve = restant.find(etat);
    // A win must exist and still fit in the time left. With a countdown of 30000 ms, a state
    // reached at 20000 ms that needs 12000 ms more is a dead end.
    if (trouve != restant.end() && arrivee + trouve->second <= COMPTE_A_REBOURS_MS) continue;
    ++recherche->impasses;
    recherche->impassesEnChemin += recherche->trouve && arrivee <= recherche->plan.dureeMs;
  }
}

}  // namespace

// Takes states out in order of cost, plays each allowed move through the rules and keeps the
// cheapest way into each state. Without a win the queue runs dry, so the key fields then cover
// every state that can be reached, which ExpliquerEchec relies on.
Recherche Chercher(const Regles& regles, const Etat& depart, const Interdits& interdits, Etendue etendue) {
  Recherche recherche;
  std::unordered_map<std::uint64_t, Provenance> vus;
  std::priority_queue<Noeud, std::vector<Noeud>, std::greater<Noeud>> file;
  vus[NumeroEtat(depart)] = {{0, 0}, depart, 0, Action::Avancer, Issue{}, true};
  file.push({{0, 0}, NumeroEtat(depart)});
  // The best win found so far: a win ends the plan inside a move, so it is not a state of the table.
  bool victoire = false;
  Cout meilleureVictoire{0, 0};
  const bool compter = etendue == Etendue::CompteARebours;
  std::vector<std::uint64_t> atteints;
  std::vector<Arc> arcs;
  while (!file.empty()) {
    const Noeud noeud = file.top();
    file.pop();
    // Costs come out in rising order, so once a win is known, a node that costs as much cannot
    // lead to a better one. A counting search goes on until the countdown is passed as well.
    if (victoire && !(noeud.cout < meilleureVictoire) && (!compter || noeud.cout.dureeMs > COMPTE_A_REBOURS_MS)) {
      break;
    }
    const Provenance courant = vus.at(noeud.cle);
    // A state reached again more cheaply is queued a second time; its older, dearer node is
    // dropped here, so each state is expanded and counted once.
    if (courant.cout < noeud.cout) continue;
    const bool compte = compter && noeud.cout.dureeMs <= COMPTE_A_REBOURS_MS;
    if (compte) atteints.push_back(noeud.cle);
    recherche.clesPrises |= courant.etat.cles;
    recherche.toutesLesCles |= courant.etat.cles == regles.ToutesLesCles();
    for (Action action : TOUTES_LES_ACTIONS) {
      if (interdits.count({noeud.cle, action}) != 0) continue;
      const std::optional<Issue> issue = regles.Jouer(courant.etat, action);
      if (!issue) continue;
      const Cout cout = Ajouter(noeud.cout, action, *issue);
      const std::uint64_t suivant = NumeroEtat(issue->arrivee);
      // Recorded before the cost test below, because the count of dead ends also needs the moves
      // into states already reached by a faster way.
      if (compte) arcs.push_back({noeud.cle, suivant, issue->dureeMs, issue->gagne});
      if (issue->gagne) {
        // The first win found need not be the best: a state at 500 ms may win at 1200 ms, and one
        // at 700 ms, expanded later, at 1100 ms.
        if (!victoire || cout < meilleureVictoire) {
          victoire = true;
          meilleureVictoire = cout;
          recherche.plan = Remonter(vus, noeud.cle, {courant.etat, action, *issue});
          recherche.trouve = true;
        }
        continue;
      }
      auto trouve = vus.find(suivant);
      // At equal cost the way found first stays.
      if (trouve != vus.end() && !(cout < trouve->second.cout)) continue;
      vus[suivant] = {cout, issue->arrivee, noeud.cle, action, *issue, false};
      file.push({cout, suivant});
    }
  }
  if (compter) {
    recherche.etatsAtteints = static_cast<unsigned>(atteints.size());
    // Must follow the loop, since it compares arrival times with the duration of the final plan.
    CompterImpasses(vus, atteints, arcs, &recherche);
  }
  return recherche;
}

const char* NomCoup(Coup coup) {
  switch (coup) {
    case Coup::Roule: return "roule";
    case Coup::Montee: return "montee";
    case Coup::Bord: return "bord";
    case Coup::Saut: return "saut";
    case Coup::SautLong: return "sautLong";
    case Coup::Tour: return "tour";
    case Coup::Chute: return "chute";
    case Coup::NOMBRE: break;
  }
  return "?";
}

int BilanDuPlan::NombreDePesenteurs() const {
  int nombre = 0;
  for (int axe = 0; axe < NOMBRE_AXES; ++axe) nombre += (pesenteurs >> axe) & 1u;
  return nombre;
}

// A forward move is named by what the rules choose from its starting state, a jump by where it
// ends and what lies under its path. A drop takes precedence over a long jump.
Coup GenreDuCoup(const Regles& regles, const Etape& etape) {
  switch (etape.action) {
    case Action::Avancer:
      switch (regles.ChoisirAvancee(etape.depart)) {
        case Avancee::Montee: return Coup::Montee;
        case Avancee::Descente: return Coup::Bord;
        default: return Coup::Roule;
      }
    case Action::Gauche:
    case Action::Droite: return Coup::Tour;
    default: break;
  }
  const std::vector<Vec3>& cellules = etape.issue.cellulesDuSaut;
  // The two cells differ only when a fall followed the jump, as Regles::Sauter then moves the
  // arrival down.
  if (!(cellules.back() == etape.issue.arrivee.cellule)) return Coup::Chute;
  const Vec3 g = Axe(etape.depart.pesenteur);
  // The last cell is left out, so a jump of one cell is never a long one.
  for (size_t i = 0; i + 1 < cellules.size(); ++i) {
    if (!regles.grille().EstBoite(cellules[i] + g)) return Coup::SautLong;
  }
  return Coup::Saut;
}

namespace {

// A trap in a cell the jump flies through, or beside the cell a roll ends in, on the ball's face.
bool EviteUnPiege(const Regles& regles, const Etape& etape, Coup coup) {
  const int g = etape.depart.pesenteur;
  if (coup == Coup::Roule) {
    // The cross product of direction and gravity points to one side of the ball; its opposite
    // gives the other.
    const Vec3 cote = ProduitVectoriel(Axe(etape.depart.direction), Axe(g));
    const Vec3 arrivee = etape.issue.arrivee.cellule;
    return regles.PiegeSous(arrivee + cote, g) || regles.PiegeSous(arrivee + -cote, g);
  }
  // Climbs, edges and turns have no jump cells, so they give false here.
  for (const Vec3& cellule : etape.issue.cellulesDuSaut) {
    if (regles.PiegeSous(cellule, g)) return true;
  }
  return false;
}

}  // namespace

BilanDuPlan Bilan(const Regles& regles, const Plan& plan) {
  BilanDuPlan bilan;
  for (const Etape& etape : plan.etapes) {
    const Coup coup = GenreDuCoup(regles, etape);
    ++bilan.coups[static_cast<int>(coup)];
    bilan.pesenteurs |= 1u << etape.depart.pesenteur;
    // The arrival is counted too, or the gravity reached by the last move would be missed.
    bilan.pesenteurs |= 1u << etape.issue.arrivee.pesenteur;
    bilan.piegesEvites += EviteUnPiege(regles, etape, coup);
    if (coup == Coup::Chute) {
      const Vec3 ecart = etape.issue.arrivee.cellule + -(etape.issue.cellulesDuSaut.back());
      // A fall follows a single axis, so the sum is its height: from (5, 5, 9) to (5, 5, 6) it
      // gives 3.
      bilan.hauteursDesChutes.push_back(std::abs(ecart.x) + std::abs(ecart.y) + std::abs(ecart.z));
    }
  }
  return bilan;
}

// The checks run in order and the first obstacle found is the one reported.
std::string ObstacleEvident(const Regles& regles) {
  const Grille& grille = regles.grille();
  if (!DepartJouable(grille.m_pesenteurDepart, grille.m_directionDepart)) {
    return "la pesenteur et la direction de départ ne sont pas des vecteurs unitaires d'axes perpendiculaires : le "
           "ballon ne peut pas jouer";
  }
  if (grille.m_cles.empty()) return "le niveau n'a pas de clé : ses sorties ne s'ouvrent jamais";
  for (const ObjetNiveau& cle : grille.m_cles) {
    // One covered key is enough to block the level, as the exits need all of them, whereas a
    // single visible exit below is enough to go on.
    if (grille.Code(cle.cellule) != CASE_CLE) {
      return "la clé en " + EnCoordonneesFichier(cle.cellule) +
             " est recouverte par une ligne suivante pour la même case : elle ne peut jamais être prise, donc les "
             "sorties ne s'ouvrent jamais";
    }
  }
  bool sortieVisible = false;
  for (const ObjetNiveau& sortie : grille.m_sorties) sortieVisible |= grille.Code(sortie.cellule) == CASE_SORTIE;
  if (!sortieVisible) {
    return grille.m_sorties.empty() ? "le niveau n'a pas de sortie"
                                    : "chaque sortie est recouverte par une ligne suivante pour la même case";
  }
  // EtatInitial does not say why it fails, so the start cell and the one under it are looked at
  // again to find the reason.
  if (!regles.EtatInitial()) {
    const Vec3 g = grille.m_pesenteurDepart;
    if (grille.Code(grille.m_depart) == CASE_PIEGE) return "le ballon part d'un piège à pointes";
    if (!grille.EstBoite(grille.m_depart + g)) {
      return "le ballon ne part pas d'une boîte, et tombe dans le vide ou sur un piège";
    }
    return "le ballon crève à son départ";
  }
  return "";
}

std::string ExpliquerEchec(const Regles& regles, const Recherche& recherche) {
  const Grille& grille = regles.grille();
  const unsigned jamais = regles.ToutesLesCles() & ~recherche.clesPrises;
  if (jamais != 0) {
    // Clearing the lowest bit leaves zero only when a single key is missing: 4 gives 0, but 6
    // gives 4.
    const bool une = (jamais & (jamais - 1)) == 0;
    return std::string(une ? "la clé en " : "les clés en ") + ListeDesCles(grille, jamais) +
           (une ? " ne peut pas être atteinte" : " ne peuvent pas être atteintes");
  }
  if (!recherche.toutesLesCles) {
    return "chaque clé peut être atteinte, mais aucun chemin ne les prend toutes en une tentative (clés en " +
           ListeDesCles(grille, regles.ToutesLesCles()) + ")";
  }
  // From here on some state held every key, so only the way to an exit can be lacking.
  if (grille.m_sorties.size() == 1) {
    return "toutes les clés prises, la sortie en " + EnCoordonneesFichier(grille.m_sorties[0].cellule) +
           " ne peut pas être atteinte";
  }
  return "toutes les clés prises, aucune sortie ne peut être atteinte";
}
