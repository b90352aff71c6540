// The closed-loop player: watches the engine's state each frame and routes the plan's keys when it is ready.
#include "pilote.h"

#include <sstream>

#include "ballon.h"
#include "camera.h"
#include "cle.h"
#include "horloge.h"
#include "moteurdejeu.h"
#include "niveau.h"
#include "rejeu.h"

namespace {

// Simulated milliseconds after which a plan that has not won is given up: past the 30 s countdown.
const Uint32 ABANDON = 40000;
// Frames of the replay that follow the win, so that the script's end comes after it.
const Uint32 FRAMES_APRES_VICTOIRE = 10;
// Frames waited at the end of the plan for the engine's exit rule, which runs at the start of a frame.
const int FRAMES_POUR_LES_REGLES = 3;

bool EstLAxe(const Vecteur3D& v, int axe) { return EstALaCellule(v, Axe(axe)); }

int NombreDeCles(unsigned masque) {
  int nombre = 0;
  for (; masque != 0; masque &= masque - 1) ++nombre;
  return nombre;
}

// The forward and turn keys act only when the ball is at rest and the camera is free; a move is over
// once no jump nor fall runs either, the camera stands upright again and the ball stands on a box (a jump
// across a gap may end over void, and the fall starts on the next frame).
bool Pret(const MoteurDeJeu& moteur) {
  const Ballon& ballon = *moteur.m_ballon;
  return moteur.BallonAuRepos() && moteur.CameraLibre() && !ballon.m_enSaut && !ballon.m_enChute &&
         !moteur.m_chuteEnCours && !moteur.m_camera->m_penchee && moteur.CaseSousLeBallon(1) == CASE_BOITE;
}

// The key rule runs at the start of the next frame: a key under a ball that has just stopped is still there.
int ClesEnAttente(const MoteurDeJeu& moteur) {
  const unsigned cles = moteur.ClesSousLeBallon(moteur.CodeDuPoint(*moteur.m_ballon->GetPosition()));
  int nombre = 0;
  for (unsigned i = 0; i < moteur.m_niveau->GetNombreCles(); ++i) {
    nombre += (cles & (1u << i)) != 0 && moteur.m_cles[i]->EstActive();
  }
  return nombre;
}

bool ConformeA(const MoteurDeJeu& moteur, const Etat& attendu) {
  const Ballon& ballon = *moteur.m_ballon;
  return EstALaCellule(*ballon.GetPosition(), attendu.cellule) && EstLAxe(*ballon.GetPesenteur(), attendu.pesenteur) &&
         EstLAxe(*ballon.GetDirection(), attendu.direction) &&
         moteur.m_nbClesPrises + ClesEnAttente(moteur) == NombreDeCles(attendu.cles);
}

std::string DecrireEcart(const MoteurDeJeu& moteur, const Etat& attendu) {
  const Vecteur3D& p = *moteur.m_ballon->GetPosition();
  std::ostringstream texte;
  texte.precision(9);
  texte << "le ballon s'est arrêté en " << p.x - DECALAGE_GRILLE << " " << p.y - DECALAGE_GRILLE << " "
        << p.z - DECALAGE_GRILLE << " avec " << moteur.m_nbClesPrises + ClesEnAttente(moteur)
        << " clés, là où les règles l'attendaient en " << EnCoordonneesFichier(attendu.cellule) << " avec "
        << NombreDeCles(attendu.cles);
  return texte.str();
}

// One run of the plan; each frame first decides the keys of that frame from the state the last one left.
class Pilote {
 public:
  Pilote(const OptionsRejeu& options, const Plan& plan) : m_rejeu(options), m_plan(plan), m_pas(options.pas) {}

  Conduite Conduire() {
    Conduite resultat = JouerLePlan();
    resultat.fin = m_rejeu.Etat();
    return resultat;
  }

 private:
  Conduite JouerLePlan() {
    MoteurDeJeu& moteur = m_rejeu.Moteur();
    for (Uint32 ms = 0; moteur.m_actif && ms <= ABANDON; ms += m_pas) {
      SimulerTicks(ms);
      if (!Decider(moteur, ms)) return m_resultat;
      moteur.Maj(ms);
      if (moteur.m_gagne) return Gagner(ms);
    }
    m_resultat.raison = "le plan n'avait pas gagné après " + std::to_string(ABANDON / 1000) + " s";
    return m_resultat;
  }

  void Envoyer(MoteurDeJeu& moteur, Uint32 ms, TypeEvenement type, SDLKey touche) {
    const EvenementScript evenement{ms, type, touche};
    m_resultat.script.evenements.push_back(evenement);
    RouterEvenement(moteur, evenement);
  }

  Conduite Gagner(Uint32 ms) {
    m_resultat.gagne = true;
    m_resultat.script.evenements.push_back({ms + FRAMES_APRES_VICTOIRE * m_pas, TypeEvenement::Fin, SDLK_UNKNOWN});
    return m_resultat;
  }

  bool Echouer(const std::string& raison, bool horsDuPlan) {
    m_resultat.raison = raison;
    m_resultat.horsDuPlan = horsDuPlan;
    m_resultat.etapeFautive = m_prochaine == 0 ? 0 : m_prochaine - 1;
    return false;
  }

  // False once the run has failed.
  bool Decider(MoteurDeJeu& moteur, Uint32 ms) {
    if (moteur.m_causeFin != FIN_AUCUNE) return Echouer(RaisonDeLaFin(moteur.m_causeFin), true);
    const auto appuyer = [&](SDLKey touche) { Envoyer(moteur, ms, TypeEvenement::Appui, touche); };
    if (!CommencerAJouer(moteur, appuyer)) return true;
    if (m_sautEnCours) {
      SuivreLeSaut(moteur, ms);
      return true;
    }
    if (!Pret(moteur)) return true;
    if (m_resultat.dureesMs.size() < m_prochaine) m_resultat.dureesMs.push_back(ms - m_debutEtape);
    if (m_prochaine > 0 && !ConformeA(moteur, m_plan.etapes[m_prochaine - 1].issue.arrivee)) {
      return Echouer(DecrireEcart(moteur, m_plan.etapes[m_prochaine - 1].issue.arrivee), true);
    }
    // The exit rule, like the key rule, acts on the frame after the ball has stopped.
    if (m_prochaine == m_plan.etapes.size()) {
      return ++m_framesAuBout <= FRAMES_POUR_LES_REGLES || Echouer("le plan s'est terminé sans victoire", true);
    }
    Jouer(moteur, ms, m_plan.etapes[m_prochaine++]);
    return true;
  }

  static std::string RaisonDeLaFin(int cause) {
    switch (cause) {
      case FIN_CREVE: return "le ballon a crevé sur un piège";
      case FIN_CHUTE: return "le ballon est tombé dans le vide";
      default: return "le compte à rebours est écoulé";
    }
  }

  void Jouer(MoteurDeJeu& moteur, Uint32 ms, const Etape& etape) {
    m_debutEtape = ms;
    const int cases = CasesDuSaut(etape.action);
    if (cases == 0) {
      const SDLKey touche = etape.action == Action::Avancer  ? SDLK_UP
                            : etape.action == Action::Gauche ? SDLK_LEFT
                                                             : SDLK_RIGHT;
      Envoyer(moteur, ms, TypeEvenement::Appui, touche);
      return;
    }
    Envoyer(moteur, ms, TypeEvenement::Appui, SDLK_SPACE);
    if (cases == 1) {
      Envoyer(moteur, ms, TypeEvenement::Appui, SDLK_UP);
      return;
    }
    // Forward stays down until the ball is on its way into the jump's last cell.
    Envoyer(moteur, ms, TypeEvenement::Enfonce, SDLK_UP);
    m_sautEnCours = true;
    m_derniereCase = etape.issue.cellulesDuSaut.back();
  }

  void SuivreLeSaut(MoteurDeJeu& moteur, Uint32 ms) {
    const Ballon& ballon = *moteur.m_ballon;
    if (!ballon.m_enAvance || !EstALaCellule(*ballon.m_destination, m_derniereCase)) return;
    Envoyer(moteur, ms, TypeEvenement::Relache, SDLK_UP);
    m_sautEnCours = false;
  }

  Rejeu m_rejeu;
  const Plan& m_plan;
  Uint32 m_pas;
  Conduite m_resultat;
  size_t m_prochaine = 0;   // the next move of the plan to play
  Uint32 m_debutEtape = 0;  // simulated time of the first key of the latest move
  int m_framesAuBout = 0;   // frames at rest since the plan's last move
  bool m_sautEnCours = false;
  Vec3 m_derniereCase;  // the cell where forward is let go, during a jump
};

}  // namespace

Conduite Conduire(const OptionsRejeu& options, const Plan& plan) { return Pilote(options, plan).Conduire(); }

std::string TexteDuScript(const Script& script, const std::string& commentaires) {
  std::ostringstream texte;
  texte << commentaires;
  for (const EvenementScript& evenement : script.evenements) {
    texte << evenement.ms;
    switch (evenement.type) {
      case TypeEvenement::Enfonce: texte << " down " << NomTouche(evenement.touche); break;
      case TypeEvenement::Relache: texte << " up " << NomTouche(evenement.touche); break;
      case TypeEvenement::Appui: texte << " press " << NomTouche(evenement.touche); break;
      case TypeEvenement::Fin: texte << " end"; break;
    }
    texte << "\n";
  }
  return texte.str();
}
