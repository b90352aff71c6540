// The rule decisions shared by the engine, which applies them to the ball, and the level solver.
#include "reglesdujeu.h"

#include "niveau.h"

namespace {

// Turns cell codes and move flags into decisions and keeps no state: each answer depends on the
// arguments alone. Sonder fills a Sondes from the grid, and ChoisirAvancee and EstSautLong then
// decide from those probes. ChuteDuBallon asks ChuteRetenue first and scans down through
// HauteurDeChute only when nothing holds the fall. For moves and falls only a box is solid, so an
// exit, trap or key cell counts as free.
bool EstBoite(int code) { return code == CASE_BOITE; }

// Each probe's point in the ball's frame, in the order the grid is read.
struct Sonde {
  int Sondes::*membre;
  int devant, dessous, gauche;
};
const Sonde SONDES[] = {
    {&Sondes::m_caseBallon, 0, 0, 0},
    {&Sondes::m_caseDessous, 0, 1, 0},
    {&Sondes::m_caseDevant, 1, 0, 0},
    {&Sondes::m_caseDevant2Dessous, 2, 1, 0},
    {&Sondes::m_caseDevant3Dessous, 3, 1, 0},
    {&Sondes::m_caseDevantDessous, 1, 1, 0},
    {&Sondes::m_caseDevantDessousGauche, 1, 1, 1},
    {&Sondes::m_caseDevantDessousDroite, 1, 1, -1},
    {&Sondes::m_caseDessousGauche, 0, 1, 1},
    {&Sondes::m_caseDessousDroite, 0, 1, -1},
};

// Neither the box underneath nor the missing ground ahead has a box beside it.
bool BordSansVoisin(const Sondes& s) {
  return !EstBoite(s.m_caseDevant) && !EstBoite(s.m_caseDevantDessous) && !EstBoite(s.m_caseDevantDessousGauche) &&
         !EstBoite(s.m_caseDevantDessousDroite) && !EstBoite(s.m_caseDessousGauche) && !EstBoite(s.m_caseDessousDroite);
}

}  // namespace

Sondes Sonder(const std::function<int(int devant, int dessous, int gauche)>& codeA) {
  Sondes sondes;
  for (const Sonde& sonde : SONDES) sondes.*sonde.membre = codeA(sonde.devant, sonde.dessous, sonde.gauche);
  return sondes;
}

Avancee ChoisirAvancee(const Sondes& sondes, bool enSaut, bool enDescente, bool enChute) {
  if (!EstBoite(sondes.m_caseDevant) && (EstBoite(sondes.m_caseDevantDessous) || enSaut)) return Avancee::Pas;
  // A box ahead makes BordSansVoisin false, so this row never takes a climb away from the next
  // one.
  if (!enDescente && !enSaut && !enChute && BordSansVoisin(sondes)) return Avancee::Descente;
  // No flag is tested: a box ahead gives a climb even while a jump runs.
  if (EstBoite(sondes.m_caseDevant)) return Avancee::Montee;
  return Avancee::Refusee;
}

bool EstSautLong(const Sondes& sondes, bool enDescente) {
  // Only this shorter gap is barred by enDescente; the one below counts during a descent too.
  const bool trouApres1 = !EstBoite(sondes.m_caseDevantDessous) && EstBoite(sondes.m_caseDevant2Dessous) && !enDescente;
  const bool trouApres2 = !EstBoite(sondes.m_caseDevant2Dessous) && EstBoite(sondes.m_caseDevant3Dessous);
  return trouApres1 || trouApres2;
}

bool ChuteRetenue(bool enDescente, bool chuteMortelle, bool sautLong) {
  return enDescente || chuteMortelle || sautLong;
}

int HauteurDeChute(const std::function<int(int profondeur)>& codeA) {
  // A box at depth 1 gives 0 and one at depth 4 gives 3. The last depth read is 19, so the longest
  // survivable drop is 18 cells.
  for (int profondeur = 1; profondeur < PROFONDEUR_CHUTE_MORTELLE; ++profondeur) {
    if (EstBoite(codeA(profondeur))) return profondeur - 1;
  }
  return CHUTE_MORTELLE;
}

int ChuteDuBallon(bool enDescente, bool chuteMortelle, bool sautLong, const std::function<int(int profondeur)>& codeA) {
  if (ChuteRetenue(enDescente, chuteMortelle, sautLong)) return 0;
  return HauteurDeChute(codeA);
}

RegleDeCase RegleDeLaCase(int code) {
  switch (code) {
    case CASE_SORTIE: return RegleDeCase::Sortie;
    case CASE_PIEGE: return RegleDeCase::Piege;
    case CASE_CLE: return RegleDeCase::Cle;
    default: return RegleDeCase::Aucune;
  }
}

// Without the first test, a level with no keys would open its exits at once, since 0 == 0.
bool SortiesOuvertes(int clesPrises, int nombreCles) { return nombreCles > 0 && clesPrises == nombreCles; }

bool PiegeCreve(bool enSaut, bool chuteMortelle) { return !enSaut && !chuteMortelle; }
