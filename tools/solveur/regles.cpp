// Whole moves of the ball by the game's rules: forward (step, climb, descent), turns, jumps and falls.
#include "regles.h"

#include <algorithm>
#include <bitset>

bool operator==(const Etat& a, const Etat& b) {
  return a.cellule == b.cellule && a.pesenteur == b.pesenteur && a.direction == b.direction && a.cles == b.cles;
}

std::uint64_t NumeroEtat(const Etat& etat) {
  // 8 bits a coordinate (cells 0 to 199), 3 bits an axis number, then the key bits.
  return static_cast<std::uint64_t>(etat.cellule.x) | static_cast<std::uint64_t>(etat.cellule.y) << 8 |
         static_cast<std::uint64_t>(etat.cellule.z) << 16 | static_cast<std::uint64_t>(etat.pesenteur) << 24 |
         static_cast<std::uint64_t>(etat.direction) << 27 | static_cast<std::uint64_t>(etat.cles) << 30;
}

int CasesDuSaut(Action action) {
  switch (action) {
    case Action::Saut1: return 1;
    case Action::Saut2: return 2;
    case Action::Saut3: return 3;
    default: return 0;
  }
}

namespace {

Repos<Vec3> ReposDe(const Etat& etat) { return {etat.cellule, Axe(etat.pesenteur), Axe(etat.direction)}; }

// The state at the end of a move from depart: the keys stay those of the start until the cell rules run.
Etat EtatApres(const Etat& depart, Mouvement mouvement, int cellules = 0) {
  const Repos<Vec3> fin = FinDuMouvement(ReposDe(depart), mouvement, cellules);
  return {fin.position, NumeroAxe(fin.pesenteur), NumeroAxe(fin.direction), depart.cles};
}

}  // namespace

Regles::Regles(const Grille& grille) : m_grille(grille) {}

unsigned Regles::ToutesLesCles() const { return (1u << m_grille.m_cles.size()) - 1; }

// Only the last key opens the exits, so a level without keys never opens them.
bool Regles::SortiesOuvertes(unsigned cles) const {
  return ::SortiesOuvertes(static_cast<int>(std::bitset<32>(cles).count()), static_cast<int>(m_grille.m_cles.size()));
}

bool Regles::PiegeSous(const Vec3& cellule, int pesenteur) const {
  const auto piege = [this](unsigned i) {
    return Emplacement<Vec3>{m_grille.m_pieges[i].cellule, m_grille.m_pieges[i].pesenteur};
  };
  return PiegeSousLeBallon(m_grille.Code(cellule), cellule, Axe(pesenteur),
                           static_cast<unsigned>(m_grille.m_pieges.size()), piege);
}

// An exit wins whatever the ball's gravity; a trap needs its own gravity; a key needs only its cell.
Regles::Passage Regles::Traverser(Etat* etat, bool enSaut) const {
  const int code = m_grille.Code(etat->cellule);
  if (RegleDeLaCase(code) == RegleDeCase::Sortie) {
    return SortiesOuvertes(etat->cles) ? Passage::Gagne : Passage::Continue;
  }
  if (PiegeSous(etat->cellule, etat->pesenteur) && PiegeCreve(enSaut, false)) return Passage::Creve;
  etat->cles |= ClesDeLaCase(code, etat->cellule, static_cast<unsigned>(m_grille.m_cles.size()),
                             [this](unsigned i) { return m_grille.m_cles[i].cellule; });
  return Passage::Continue;
}

std::optional<Issue> Regles::AuRepos(Issue issue) const {
  const Passage passage = Traverser(&issue.arrivee, false);
  if (passage == Passage::Creve) return std::nullopt;
  issue.gagne = passage == Passage::Gagne;
  return issue;
}

std::optional<int> Regles::Chute(const Vec3& cellule, const Vec3& g, bool sautLong) const {
  const int hauteur =
      ChuteDuBallon(false, false, sautLong, [&](int profondeur) { return m_grille.Code(cellule + profondeur * g); });
  if (hauteur == CHUTE_MORTELLE) return std::nullopt;
  return hauteur;
}

Sondes Regles::SondesDe(const Etat& etat) const {
  return SonderAutour(ReposDe(etat), [this](const Vec3& cellule) { return m_grille.Code(cellule); });
}

std::optional<Etat> Regles::EtatInitial() const {
  if (!DepartJouable(m_grille.m_pesenteurDepart, m_grille.m_directionDepart)) return std::nullopt;
  Etat etat;
  etat.cellule = m_grille.m_depart;
  etat.pesenteur = NumeroAxe(m_grille.m_pesenteurDepart);
  etat.direction = NumeroAxe(m_grille.m_directionDepart);
  if (Traverser(&etat, false) != Passage::Continue) return std::nullopt;
  const std::optional<int> hauteur = Chute(etat.cellule, Axe(etat.pesenteur), false);
  if (!hauteur) return std::nullopt;
  if (*hauteur == 0) return etat;
  etat = EtatApres(etat, Mouvement::Chute, *hauteur);
  if (Traverser(&etat, false) != Passage::Continue) return std::nullopt;
  return etat;
}

// At rest: no jump, descent or fall runs.
Avancee Regles::ChoisirAvancee(const Etat& etat) const { return ::ChoisirAvancee(SondesDe(etat), false, false, false); }

std::optional<Issue> Regles::Jouer(const Etat& depart, Action action) const {
  switch (action) {
    case Action::Avancer: return Avancer(depart);
    case Action::Gauche: return Tourner(depart, -1);
    case Action::Droite: return Tourner(depart, +1);
    default: return Sauter(depart, CasesDuSaut(action));
  }
}

std::optional<Issue> Regles::Avancer(const Etat& depart) const {
  Issue issue;
  switch (ChoisirAvancee(depart)) {
    case Avancee::Pas:
      issue.arrivee = EtatApres(depart, Mouvement::Pas);
      issue.dureeMs = DUREE_PAS;
      break;
    case Avancee::Descente:
      issue.arrivee = EtatApres(depart, Mouvement::Descente);
      issue.dureeMs = DUREE_DESCENTE;
      break;
    case Avancee::Montee:
      issue.arrivee = EtatApres(depart, Mouvement::Montee);
      issue.dureeMs = DUREE_MONTEE;
      break;
    case Avancee::Refusee: return std::nullopt;
  }
  return AuRepos(issue);
}

std::optional<Issue> Regles::Tourner(const Etat& depart, int sens) const {
  Issue issue;
  issue.arrivee = EtatApres(depart, sens < 0 ? Mouvement::TourAGauche : Mouvement::TourADroite);
  issue.dureeMs = DUREE_QUART_DE_TOUR;
  return issue;
}

// Forward held during the jump rolls the ball over void, one cell at a time. A fall starting on one of the
// first cells (no ground, and no jump across a gap to hold it) ends the jump there: the shorter jump plays
// it. The last cell may lie over void, and the ball then falls onto what lies below once the jump is over.
std::optional<Issue> Regles::Sauter(const Etat& depart, int cases) const {
  const Vec3 g = Axe(depart.pesenteur);
  const bool sautLong = EstSautLong(SondesDe(depart), false);
  Issue issue;
  issue.arrivee = depart;
  for (int i = 1; i <= cases; ++i) {
    // In the air the forward key climbs a wall ahead instead, which is not this jump.
    if (::ChoisirAvancee(SondesDe(issue.arrivee), true, false, false) != Avancee::Pas) return std::nullopt;
    const Vec3 cellule = EtatApres(depart, Mouvement::Saut, i).cellule;
    issue.arrivee.cellule = cellule;
    issue.cellulesDuSaut.push_back(cellule);
    issue.dureeMs = i * DUREE_PAS;
    if (Traverser(&issue.arrivee, true) == Passage::Gagne) {
      issue.gagne = true;
      return issue;
    }
    if (i < cases && Chute(cellule, g, sautLong) != 0) return std::nullopt;  // a fall into the void too
  }
  // The jump is over: nothing holds the fall back any more.
  const std::optional<int> hauteur = Chute(issue.arrivee.cellule, g, false);
  if (!hauteur) return std::nullopt;
  if (*hauteur == 0) {
    issue.dureeMs = std::max(issue.dureeMs, DUREE_SAUT);
  } else {
    const int debutChute = sautLong ? DUREE_SAUT : issue.dureeMs;
    issue.arrivee = EtatApres(issue.arrivee, Mouvement::Chute, *hauteur);
    issue.dureeMs = std::max(DUREE_SAUT, debutChute + std::max(*hauteur * DUREE_PAS, DUREE_BASCULE) + DUREE_REDRESSE);
  }
  // No longer jumping: a trap under the ball bursts it now.
  return AuRepos(issue);
}
