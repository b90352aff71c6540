// Fuzz target of the level reader: any bytes read as a level file by the game's Niveau constructor, and
// again as a tool reads them, with the reports on the lines set aside.
// Run it from an empty working directory: the box texture is then missing and no GL call is made (nor is
// one made for the boxes' display list, which only drawing compiles).
#include <cstdint>
#include <memory>
#include <string>

#include "boite.h"
#include "fichier_entree.h"
#include "niveau.h"

namespace {

bool DansLaGrille(float coordonnee) { return coordonnee >= 0.0f && coordonnee < TAILLE_GRILLE; }

bool CaseDeLaGrille(const Vecteur3D* v) {
  return v != nullptr && DansLaGrille(v->x) && DansLaGrille(v->y) && DansLaGrille(v->z);
}

// One object list: entries below the count are set and lie in the grid, the others are null.
void VerifierListe(const Niveau& niveau, unsigned int nombre, unsigned int capacite,
                   Vecteur3D* (Niveau::*position)(unsigned int) const,
                   Vecteur3D* (Niveau::*pesenteur)(unsigned int) const) {
  Exiger(nombre <= capacite, "plus d'objets que de places");
  for (unsigned int i = 0; i < capacite + 2; ++i) {
    const Vecteur3D* p = (niveau.*position)(i);
    const Vecteur3D* g = (niveau.*pesenteur)(i);
    if (i < nombre) {
      Exiger(CaseDeLaGrille(p), "objet hors de la grille");
      Exiger(g != nullptr, "objet sans pesenteur");
      const int code = niveau.GetGrille(static_cast<int>(p->x), static_cast<int>(p->y), static_cast<int>(p->z));
      Exiger(code >= CASE_VIDE && code <= CASE_PIEGE, "code de case inconnu");
    } else {
      Exiger(p == nullptr && g == nullptr, "entrée au-delà du compte");
    }
  }
}

void VerifierNiveau(const Niveau& niveau) {
  Exiger(niveau.GetNombreBoites() <= MAX_BOITES, "trop de boîtes");
  for (unsigned int i = 0; i < niveau.GetNombreBoites(); ++i) {
    Exiger(niveau.m_boites[i] != nullptr && CaseDeLaGrille(niveau.m_boites[i]->m_position), "boîte hors de la grille");
  }
  Exiger(CaseDeLaGrille(niveau.GetposBallon()), "départ du ballon hors de la grille");
  VerifierListe(niveau, niveau.GetNombrePieges(), MAX_PIEGES, &Niveau::GetPiege, &Niveau::GetPesenteurPiege);
  VerifierListe(niveau, niveau.GetNombreCles(), MAX_CLES, &Niveau::GetCle, &Niveau::GetPesenteurCle);
  VerifierListe(niveau, niveau.GetNombreJetons(), MAX_JETONS, &Niveau::GetJeton, &Niveau::GetPesenteurJeton);
  VerifierListe(niveau, niveau.GetNombreSorties(), MAX_SORTIES, &Niveau::GetSortie, &Niveau::GetPesenteurSortie);
}

// The reports come in the order of the lines and name no field past the seventh.
void VerifierSignalement(const SignalementLigne& signalement, unsigned long long* lignePrecedente) {
  Exiger(signalement.ligne >= 1 && signalement.ligne >= *lignePrecedente, "signalements hors de l'ordre des lignes");
  Exiger(signalement.champsSansNombre < (1u << 7), "champ sans nombre au-delà du septième");
  *lignePrecedente = signalement.ligne;
}

void ExigerMemeNiveau(const Niveau& a, const Niveau& b) {
  Exiger(a.GetNombreBoites() == b.GetNombreBoites() && a.GetNombrePieges() == b.GetNombrePieges() &&
             a.GetNombreCles() == b.GetNombreCles() && a.GetNombreJetons() == b.GetNombreJetons() &&
             a.GetNombreSorties() == b.GetNombreSorties() && a.GetposBallon()->EstIdentique(b.GetposBallon()),
         "la lecture signalée diffère de celle du jeu");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* octets, size_t taille) {
  const std::string chemin = EcrireEntree(".lvl", octets, taille);
  const std::unique_ptr<Niveau> niveau(new Niveau(chemin));
  VerifierNiveau(*niveau);
  const std::unique_ptr<Niveau> signale(new Niveau());
  unsigned long long lignePrecedente = 0;
  Exiger(signale->LireFichier(chemin,
                              [&lignePrecedente](const SignalementLigne& signalement) {
                                VerifierSignalement(signalement, &lignePrecedente);
                              }),
         "fichier d'entrée illisible");
  ExigerMemeNiveau(*niveau, *signale);
  return 0;
}
