// The replay loop: simulated time, scripted key events and the real engine's frames.
#include "rejeu.h"

#include <cstdio>

#include "ballon.h"
#include "boucledejeu.h"
#include "camera.h"
#include "chrono.h"
#include "horloge.h"
#include "menu.h"
#include "moteurdejeu.h"
#include "objetjson.h"

namespace {

// Drives the engine frame by frame on simulated time and copies out its state at the end. Each
// pass sets the simulated clock, routes the script events now due, lets the game loop route its
// own, then runs one frame. The constructor must set the clock before it builds the engine, and
// start the sound pacing after. The time of the next frame is kept between calls, so a run can be
// continued.
const Uint32 PROLONGATION = 2000;  // milliseconds run after the last event when the script has no end

// The first end event in file order wins, whatever follows it. Without one, a last event at 1500
// ms gives 3500, and an empty script 2000.
Uint32 FinDuRejeu(const Script& script) {
  for (const EvenementScript& evenement : script.evenements) {
    if (evenement.type == TypeEvenement::Fin) return evenement.ms;
  }
  return script.evenements.empty() ? PROLONGATION : script.evenements.back().ms + PROLONGATION;
}

void Copier(const Vecteur3D* v, float cible[3]) {
  cible[0] = v->x;
  cible[1] = v->y;
  cible[2] = v->z;
}

// Everything is copied by value, so the result outlives the engine it was read from.
EtatFinal Relever(const MoteurDeJeu& moteur, Uint32 ms) {
  EtatFinal etat;
  etat.gagne = moteur.m_gagne;
  etat.causeFin = moteur.m_causeFin;
  etat.niveauCourant = moteur.m_niveauCourant;
  Copier(moteur.m_ballon->GetPosition(), etat.position);
  Copier(moteur.m_ballon->GetPesenteur(), etat.pesenteur);
  Copier(moteur.m_ballon->GetDirection(), etat.direction);
  etat.nbClesPrises = moteur.m_nbClesPrises;
  etat.tempsRestant = moteur.m_chrono->TempsRestant();
  etat.menu = moteur.m_menu->m_visible;
  etat.actif = moteur.m_actif;
  etat.ms = ms;
  return etat;
}

// Watching paces the simulated frames to the real clock, which is why this one reads SDL's own ticks.
void Attendre(Uint32 debutReel, Uint32 ms) {
  // Unsigned subtraction keeps the elapsed time right even if the tick counter wraps between the
  // two readings.
  const Uint32 ecouleReel = SDL_GetTicks() - debutReel;
  if (ecouleReel < ms) SDL_Delay(ms - ecouleReel);
}

}  // namespace

SDL_Event EvenementTouche(SDLKey touche, bool appui) {
  SDL_Event evenement = {};
  evenement.type = appui ? SDL_KEYDOWN : SDL_KEYUP;
  evenement.key.state = appui ? SDL_PRESSED : SDL_RELEASED;
  evenement.key.keysym.sym = touche;
  return evenement;
}

void RouterEvenement(MoteurDeJeu& moteur, const EvenementScript& evenement) {
  switch (evenement.type) {
    case TypeEvenement::Enfonce: moteur.EventVersClavier(EvenementTouche(evenement.touche, true), true); break;
    case TypeEvenement::Relache: moteur.EventVersClavier(EvenementTouche(evenement.touche, false), false); break;
    case TypeEvenement::Appui:
      moteur.EventVersClavier(EvenementTouche(evenement.touche, true), true);
      moteur.EventVersClavier(EvenementTouche(evenement.touche, false), false);
      break;
    case TypeEvenement::Fin: break;
  }
}

// Presses at most one key per call, so the caller must run a frame between calls for the engine to
// react. With the countdown started but the fly-over still on, it presses nothing and just reports
// false.
bool CommencerAJouer(MoteurDeJeu& moteur, const std::function<void(SDLKey)>& appuyer) {
  if (moteur.m_menu->m_visible) {
    appuyer(SDLK_RETURN);
    return false;
  }
  const bool survol = moteur.m_camera->EstEnSurvol() != 0;
  if (!moteur.m_chrono->estParti()) {
    if (survol) appuyer(SDLK_RETURN);
    return false;
  }
  return !survol;
}

Rejeu::Rejeu(const OptionsRejeu& options) : m_options(options), m_moteur(nullptr), m_ms(0), m_prochaineImage(0) {
  // A step of 0 would leave the loop in Jouer on the same millisecond for ever.
  if (m_options.pas == 0) m_options.pas = 1;
  SimulerTicks(0);
  m_moteur = new MoteurDeJeu(m_options.niveau, m_options.fichierNiveau);
  if (m_options.rythme != nullptr) m_options.rythme->Commencer();
}

Rejeu::~Rejeu() {
  // The engine goes first, while the clock is still simulated; real ticks return only once it is
  // gone.
  delete m_moteur;
  TicksReels();
}

void Rejeu::Jouer(const Script& script) {
  const Uint32 fin = FinDuRejeu(script);
  const Uint32 debutReel = SDL_GetTicks();
  const Uint32 debut = m_prochaineImage;
  size_t prochain = 0;
  BoucleDeJeu boucle(*m_moteur, BoucleDeJeu::MANETTES_SEULES);
  // Like the main loop: the running flag is tested once per pass, before the events of the pass.
  Uint32 ms = debut;
  // The end time is included: with a step of 10 and an end at 25, frames run at 0, 10 and 20.
  for (; m_moteur->m_actif && ms <= fin; ms += m_options.pas) {
    m_ms = ms;
    if (m_options.rythme != nullptr) m_options.rythme->Attendre(ms);
    SimulerTicks(ms);
    // An event between two frames waits for the later one: due at 15 with a step of 10, it is
    // routed at 20. The scan stops at the first event not yet due, so a later line with an earlier
    // time waits behind it.
    while (prochain < script.evenements.size() && script.evenements[prochain].ms <= ms) {
      RouterEvenement(*m_moteur, script.evenements[prochain++]);
    }
    boucle.RouterLesEvenements();
    boucle.Image(ms);
    // Measured from this call's first frame, since a continued run does not start at 0.
    if (m_options.regarder && m_options.rythme == nullptr) Attendre(debutReel, ms - debut);
  }
  // Already one step past the last frame played, or unchanged if none ran.
  m_prochaineImage = ms;
}

MoteurDeJeu& Rejeu::Moteur() { return *m_moteur; }

EtatFinal Rejeu::Etat() const { return Relever(*m_moteur, m_ms); }

EtatFinal Rejouer(const OptionsRejeu& options, const Script& script) {
  Rejeu rejeu(options);
  rejeu.Jouer(script);
  return rejeu.Etat();
}

std::string EnJSON(const EtatFinal& etat) {
  return ObjetJSON()
      .Champ("gagne", etat.gagne)
      .Champ("causeFin", etat.causeFin)
      .Champ("niveauCourant", etat.niveauCourant)
      .Champ("position", etat.position)
      .Champ("pesenteur", etat.pesenteur)
      .Champ("direction", etat.direction)
      .Champ("nbClesPrises", etat.nbClesPrises)
      .Champ("tempsRestant", etat.tempsRestant)
      .Champ("menu", etat.menu)
      .Champ("actif", etat.actif)
      .Champ("ms", etat.ms)
      .Texte();
}
