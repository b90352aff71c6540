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

Regles::Regles(const Grille& grille) : m_grille(grille) {}

unsigned Regles::ToutesLesCles() const { return (1u << m_grille.m_cles.size()) - 1; }

// Only the last key opens the exits, so a level without keys never opens them.
bool Regles::SortiesOuvertes(unsigned cles) const {
  return ::SortiesOuvertes(static_cast<int>(std::bitset<32>(cles).count()), static_cast<int>(m_grille.m_cles.size()));
}

bool Regles::PiegeSous(const Vec3& cellule, int pesenteur) const {
  if (m_grille.Code(cellule) != CASE_PIEGE) return false;
  for (const ObjetNiveau& piege : m_grille.m_pieges) {
    if (piege.cellule == cellule && piege.pesenteur == Axe(pesenteur)) return true;
  }
  return false;
}

// An exit wins whatever the ball's gravity; a trap needs its own gravity; a key needs only its cell.
Regles::Passage Regles::Traverser(Etat* etat, bool enSaut) const {
  switch (RegleDeLaCase(m_grille.Code(etat->cellule))) {
    case RegleDeCase::Sortie: return SortiesOuvertes(etat->cles) ? Passage::Gagne : Passage::Continue;
    case RegleDeCase::Piege:
      return PiegeSous(etat->cellule, etat->pesenteur) && PiegeCreve(enSaut, false) ? Passage::Creve
                                                                                    : Passage::Continue;
    case RegleDeCase::Cle:
      for (size_t i = 0; i < m_grille.m_cles.size(); ++i) {
        if (m_grille.m_cles[i].cellule == etat->cellule) etat->cles |= 1u << i;
      }
      return Passage::Continue;
    case RegleDeCase::Aucune: break;
  }
  return Passage::Continue;
}

std::optional<int> Regles::Chute(const Vec3& cellule, const Vec3& g) const {
  const int hauteur = HauteurDeChute([&](int profondeur) { return m_grille.Code(cellule + profondeur * g); });
  if (hauteur == CHUTE_MORTELLE) return std::nullopt;
  return hauteur;
}

Sondes Regles::SondesDe(const Etat& etat) const {
  const Vec3 p = etat.cellule;
  const Vec3 d = Axe(etat.direction);
  const Vec3 g = Axe(etat.pesenteur);
  const Vec3 gauche = ProduitVectoriel(d, g);
  const Vec3 droite = ProduitVectoriel(g, d);
  Sondes sondes;
  sondes.ballon = m_grille.Code(p);
  sondes.dessous = m_grille.Code(p + g);
  sondes.devant = m_grille.Code(p + d);
  sondes.devantDessous = m_grille.Code(p + d + g);
  sondes.devantDessousGauche = m_grille.Code(p + d + g + gauche);
  sondes.devantDessousDroite = m_grille.Code(p + d + g + droite);
  sondes.dessousGauche = m_grille.Code(p + g + gauche);
  sondes.dessousDroite = m_grille.Code(p + g + droite);
  sondes.devant2Dessous = m_grille.Code(p + 2 * d + g);
  sondes.devant3Dessous = m_grille.Code(p + 3 * d + g);
  return sondes;
}

std::optional<Etat> Regles::EtatInitial() const {
  Etat etat;
  etat.cellule = m_grille.m_depart;
  etat.pesenteur = NumeroAxe(m_grille.m_pesenteurDepart);
  etat.direction = NumeroAxe(m_grille.m_directionDepart);
  if (etat.pesenteur < 0 || etat.direction < 0) return std::nullopt;
  const Vec3 g = Axe(etat.pesenteur);
  const Vec3 d = Axe(etat.direction);
  if (ProduitVectoriel(d, g) == Vec3{}) return std::nullopt;
  if (Traverser(&etat, false) != Passage::Continue) return std::nullopt;
  if (m_grille.EstBoite(etat.cellule + g)) return etat;
  const std::optional<int> hauteur = Chute(etat.cellule, g);
  if (!hauteur) return std::nullopt;
  etat.cellule = etat.cellule + *hauteur * g;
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
  const Vec3 d = Axe(depart.direction);
  const Vec3 g = Axe(depart.pesenteur);
  Issue issue;
  issue.arrivee = depart;
  switch (ChoisirAvancee(depart)) {
    case Avancee::Pas:
      issue.arrivee.cellule = depart.cellule + d;
      issue.dureeMs = DUREE_PAS;
      break;
    case Avancee::Descente:
      // Round the edge and down the front face of the box underneath: gravity now points back into it.
      issue.arrivee.cellule = depart.cellule + d + g;
      issue.arrivee.pesenteur = NumeroAxe(-d);
      issue.arrivee.direction = depart.pesenteur;
      issue.dureeMs = DUREE_DESCENTE;
      break;
    case Avancee::Montee:
      // Same cell, standing on the wall ahead, heading away from the old floor.
      issue.arrivee.pesenteur = depart.direction;
      issue.arrivee.direction = NumeroAxe(-g);
      issue.dureeMs = DUREE_MONTEE;
      break;
    case Avancee::Refusee: return std::nullopt;
  }
  const Passage passage = Traverser(&issue.arrivee, false);
  if (passage == Passage::Creve) return std::nullopt;
  issue.gagne = passage == Passage::Gagne;
  return issue;
}

std::optional<Issue> Regles::Tourner(const Etat& depart, int sens) const {
  const Vec3 d = Axe(depart.direction);
  const Vec3 g = Axe(depart.pesenteur);
  Issue issue;
  issue.arrivee = depart;
  issue.arrivee.direction = NumeroAxe(sens < 0 ? ProduitVectoriel(d, g) : ProduitVectoriel(g, d));
  issue.dureeMs = DUREE_QUART_DE_TOUR;
  return issue;
}

// A jump across a gap is never ended by a fall while it lasts. Forward held during the jump rolls the
// ball over void. Each of the first cells needs ground unless the jump is so marked; the
// last one may lie over void, and the ball then falls onto what lies below.
std::optional<Issue> Regles::Sauter(const Etat& depart, int cases) const {
  const Vec3 p = depart.cellule;
  const Vec3 d = Axe(depart.direction);
  const Vec3 g = Axe(depart.pesenteur);
  const bool sautLong = EstSautLong(SondesDe(depart), false);
  Issue issue;
  issue.arrivee = depart;
  for (int i = 1; i <= cases; ++i) {
    const Vec3 cellule = p + i * d;
    if (m_grille.EstBoite(cellule)) return std::nullopt;  // the jump would climb the wall instead
    issue.arrivee.cellule = cellule;
    issue.cellulesDuSaut.push_back(cellule);
    issue.dureeMs = i * DUREE_PAS;
    if (Traverser(&issue.arrivee, true) == Passage::Gagne) {
      issue.gagne = true;
      return issue;
    }
    if (i < cases && !sautLong && !m_grille.EstBoite(cellule + g)) return std::nullopt;
  }
  const Vec3 fin = issue.arrivee.cellule;
  if (m_grille.EstBoite(fin + g)) {
    if (PiegeSous(fin, depart.pesenteur)) return std::nullopt;  // the jump ends on the spikes
    issue.dureeMs = std::max(issue.dureeMs, DUREE_SAUT);
    return issue;
  }
  const std::optional<int> hauteur = Chute(fin, g);
  if (!hauteur) return std::nullopt;
  const int debutChute = sautLong ? DUREE_SAUT : issue.dureeMs;
  issue.arrivee.cellule = fin + *hauteur * g;
  issue.dureeMs = std::max(DUREE_SAUT, debutChute + std::max(*hauteur * DUREE_PAS, DUREE_BASCULE) + DUREE_REDRESSE);
  const Passage passage = Traverser(&issue.arrivee, false);
  if (passage == Passage::Creve) return std::nullopt;
  issue.gagne = passage == Passage::Gagne;
  return issue;
}
