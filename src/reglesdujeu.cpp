// The rule decisions shared by the engine, which applies them to the ball, and the level solver.
#include "reglesdujeu.h"

#include "niveau.h"

namespace {

bool EstBoite(int code) { return code == CASE_BOITE; }

// Neither the box underneath nor the missing ground ahead has a box beside it.
bool BordSansVoisin(const Sondes& s) {
  return !EstBoite(s.devant) && !EstBoite(s.devantDessous) && !EstBoite(s.devantDessousGauche) &&
         !EstBoite(s.devantDessousDroite) && !EstBoite(s.dessousGauche) && !EstBoite(s.dessousDroite);
}

}  // namespace

Avancee ChoisirAvancee(const Sondes& sondes, bool enSaut, bool enDescente, bool enChute) {
  if (!EstBoite(sondes.devant) && (EstBoite(sondes.devantDessous) || enSaut)) return Avancee::Pas;
  if (!enDescente && !enSaut && !enChute && BordSansVoisin(sondes)) return Avancee::Descente;
  if (EstBoite(sondes.devant)) return Avancee::Montee;
  return Avancee::Refusee;
}

bool EstSautLong(const Sondes& sondes, bool enDescente) {
  const bool trouApres1 = !EstBoite(sondes.devantDessous) && EstBoite(sondes.devant2Dessous) && !enDescente;
  const bool trouApres2 = !EstBoite(sondes.devant2Dessous) && EstBoite(sondes.devant3Dessous);
  return trouApres1 || trouApres2;
}

int HauteurDeChute(const std::function<int(int profondeur)>& codeA) {
  for (int profondeur = 1; profondeur < PROFONDEUR_CHUTE_MORTELLE; ++profondeur) {
    if (EstBoite(codeA(profondeur))) return profondeur - 1;
  }
  return CHUTE_MORTELLE;
}

RegleDeCase RegleDeLaCase(int code) {
  switch (code) {
    case CASE_SORTIE: return RegleDeCase::Sortie;
    case CASE_PIEGE: return RegleDeCase::Piege;
    case CASE_CLE: return RegleDeCase::Cle;
    default: return RegleDeCase::Aucune;
  }
}

bool SortiesOuvertes(int clesPrises, int nombreCles) { return nombreCles > 0 && clesPrises == nombreCles; }

bool PiegeCreve(bool enSaut, bool chuteMortelle) { return !enSaut && !chuteMortelle; }
