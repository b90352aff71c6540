// The gamepad: its buttons, d-pad and left stick read as the keyboard's keys, then whole games played with
// a pad that the game opens at start-up and reads from SDL's queue, as the main loop does.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "camera.h"
#include "chrono.h"
#include "clavier.h"
#include "manette.h"
#include "manette_virtuelle.h"
#include "menu.h"
#include "moteurdejeu.h"
#include "moteursonore.h"
#include "partie_test.h"
#include "script.h"

namespace {

// ---- The keys a pad event stands for ----

SDL_Event EvenementBouton(int manette, int bouton, bool enfonce) {
  // Zeroed first, so the fields left out are 0 and not leftovers. The type and the state are set
  // together, as SDL does.
  SDL_Event evenement = {};
  evenement.type = enfonce ? SDL_JOYBUTTONDOWN : SDL_JOYBUTTONUP;
  evenement.jbutton.which = static_cast<Uint8>(manette);
  evenement.jbutton.button = static_cast<Uint8>(bouton);
  evenement.jbutton.state = enfonce ? SDL_PRESSED : SDL_RELEASED;
  return evenement;
}

// A hat event gives the whole new position, not what changed: going from left to right is one
// event, and the keys to release have to be worked out from the position before.
SDL_Event EvenementChapeau(int manette, int chapeau, Uint8 position) {
  SDL_Event evenement = {};
  evenement.type = SDL_JOYHATMOTION;
  evenement.jhat.which = static_cast<Uint8>(manette);
  evenement.jhat.hat = static_cast<Uint8>(chapeau);
  evenement.jhat.value = position;
  return evenement;
}

// `valeur` must fit a Sint16, -32768 to 32767. On the vertical axis the negative side is forward.
SDL_Event EvenementAxe(int manette, int axe, int valeur) {
  SDL_Event evenement = {};
  evenement.type = SDL_JOYAXISMOTION;
  evenement.jaxis.which = static_cast<Uint8>(manette);
  evenement.jaxis.axis = static_cast<Uint8>(axe);
  evenement.jaxis.value = static_cast<Sint16>(valeur);
  return evenement;
}

// The key events as text, "+space" for a press and "-up" for a release, in order (the replay scripts' key names).
std::string Touches(const std::vector<SDL_Event>& evenements) {
  std::string texte;
  for (const SDL_Event& e : evenements) {
    if (!texte.empty()) texte += " ";
    // Anything that is not a key press is written as a release; the check below makes sure that
    // the state field agrees with the type.
    texte += (e.type == SDL_KEYDOWN ? "+" : "-") + NomTouche(e.key.keysym.sym);
    EXPECT_EQ(e.key.state, e.type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED);
  }
  return texte;
}

// Pad events one after the other, and the key events the last one gives.
struct CasTraduction {
  const char* nom;
  std::vector<SDL_Event> avant;  // routed first, their keys not checked
  SDL_Event evenement;
  const char* touches;
};

// Makes GoogleTest show the case's name on failure instead of its bytes. It is found through the
// type, so it has to stay in the same namespace as CasTraduction.
void PrintTo(const CasTraduction& cas, std::ostream* flux) { *flux << cas.nom; }

class Traduction : public testing::TestWithParam<CasTraduction> {};

// A key may be held from several places at once, the d-pad, the stick or a second pad. It goes
// down with the first and comes up with the last, so changes in between give an empty text. When
// one event does both, the releases come before the presses.
TEST_P(Traduction, DonneLesTouchesDuClavier) {
  const CasTraduction& cas = GetParam();
  // A new Manette for each case, so no key is held except by the events in `avant`.
  Manette manette;
  for (const SDL_Event& evenement : cas.avant) manette.Traduire(evenement);
  EXPECT_EQ(Touches(manette.Traduire(cas.evenement)), cas.touches);
}

// The range of a Sint16 is not symmetrical: full forward is -32768, but the other end stops at
// 32767. A_DROITE also serves as the stick pulled fully back on the vertical axis.
const int EN_AVANT = -32768;  // left stick pushed all the way forward
const int A_DROITE = 32767;

// The first cases give the desktop's xpad numbers as they are: A 0, B 1, X 2, Y 3, Back 6, Start 7, the
// d-pad hat 0, the left stick axes 0 and 1, half its travel 16384.
INSTANTIATE_TEST_SUITE_P(
    Manette, Traduction,
    testing::Values(
        CasTraduction{"A saute", {}, EvenementBouton(0, 0, true), "+space"},
        CasTraduction{
            "A relache", {EvenementBouton(0, BOUTON_SUD, true)}, EvenementBouton(0, BOUTON_SUD, false), "-space"},
        CasTraduction{"B penche", {}, EvenementBouton(0, 1, true), "+rshift"},
        CasTraduction{"X survole", {}, EvenementBouton(0, 2, true), "+s"},
        CasTraduction{"Y musique", {}, EvenementBouton(0, 3, true), "+m"},
        CasTraduction{"Start confirme", {}, EvenementBouton(0, 7, true), "+return"},
        CasTraduction{"Back recommence", {}, EvenementBouton(0, 6, true), "+escape"},
        CasTraduction{"aucun bouton ne quitte", {}, EvenementBouton(0, 8, true), ""},
        CasTraduction{"gachette haute sans effet", {}, EvenementBouton(0, 4, true), ""},
        CasTraduction{"bouton relache jamais enfonce", {}, EvenementBouton(0, BOUTON_SUD, false), ""},
        CasTraduction{"croix en haut", {}, EvenementChapeau(0, 0, SDL_HAT_UP), "+up"},
        CasTraduction{"croix en diagonale", {}, EvenementChapeau(0, CHAPEAU_CROIX, SDL_HAT_RIGHTDOWN), "+right +down"},
        CasTraduction{"croix de gauche a droite",
                      {EvenementChapeau(0, CHAPEAU_CROIX, SDL_HAT_LEFT)},
                      EvenementChapeau(0, CHAPEAU_CROIX, SDL_HAT_RIGHT),
                      "-left +right"},
        CasTraduction{"croix lachee",
                      {EvenementChapeau(0, CHAPEAU_CROIX, SDL_HAT_LEFTUP)},
                      EvenementChapeau(0, CHAPEAU_CROIX, SDL_HAT_CENTERED),
                      "-up -left"},
        CasTraduction{"second chapeau sans effet", {}, EvenementChapeau(0, 1, SDL_HAT_UP), ""},
        CasTraduction{"stick en avant", {}, EvenementAxe(0, 1, EN_AVANT), "+up"},
        CasTraduction{"stick a mi-course", {}, EvenementAxe(0, AXE_VERTICAL, -16384), "+up"},
        CasTraduction{"stick juste dans la zone morte", {}, EvenementAxe(0, AXE_VERTICAL, -16383), ""},
        CasTraduction{"stick en arriere", {}, EvenementAxe(0, AXE_VERTICAL, ZONE_MORTE), "+down"},
        CasTraduction{"stick a gauche", {}, EvenementAxe(0, 0, -16384), "+left"},
        CasTraduction{
            "stick a droite juste dans la zone morte", {}, EvenementAxe(0, AXE_HORIZONTAL, ZONE_MORTE - 1), ""},
        CasTraduction{"stick d'avant en arriere",
                      {EvenementAxe(0, AXE_VERTICAL, EN_AVANT)},
                      EvenementAxe(0, AXE_VERTICAL, A_DROITE),
                      "-up +down"},
        CasTraduction{"stick qui tremble en avant",
                      {EvenementAxe(0, AXE_VERTICAL, EN_AVANT)},
                      EvenementAxe(0, AXE_VERTICAL, -30000),
                      ""},
        CasTraduction{"stick revenu dans la zone morte",
                      {EvenementAxe(0, AXE_HORIZONTAL, A_DROITE)},
                      EvenementAxe(0, AXE_HORIZONTAL, 8000),
                      "-right"},
        CasTraduction{"stick droit sans effet", {}, EvenementAxe(0, 3, EN_AVANT), ""},
        CasTraduction{"croix et stick en avant, stick lache",
                      {EvenementChapeau(0, CHAPEAU_CROIX, SDL_HAT_UP), EvenementAxe(0, AXE_VERTICAL, EN_AVANT)},
                      EvenementAxe(0, AXE_VERTICAL, 0),
                      ""},
        CasTraduction{"croix et stick en avant, les deux laches",
                      {EvenementChapeau(0, CHAPEAU_CROIX, SDL_HAT_UP), EvenementAxe(0, AXE_VERTICAL, EN_AVANT),
                       EvenementAxe(0, AXE_VERTICAL, 0)},
                      EvenementChapeau(0, CHAPEAU_CROIX, SDL_HAT_CENTERED),
                      "-up"},
        CasTraduction{"deux manettes tiennent A",
                      {EvenementBouton(0, BOUTON_SUD, true)},
                      EvenementBouton(1, BOUTON_SUD, true),
                      ""},
        CasTraduction{"deux manettes, la seconde seule",
                      {EvenementBouton(0, BOUTON_SUD, true)},
                      EvenementBouton(1, BOUTON_EST, true),
                      "+rshift"},
        CasTraduction{"manette au-dela des suivies", {}, EvenementBouton(MANETTES_MAX, BOUTON_SUD, true), ""},
        CasTraduction{"une touche du clavier",
                      {},
                      [] {
                        // Built in place, as the helpers above only make pad events. A keyboard
                        // event must give nothing, or a key typed by the player would be counted a
                        // second time.
                        SDL_Event e = {};
                        e.type = SDL_KEYDOWN;
                        e.key.keysym.sym = SDLK_SPACE;
                        return e;
                      }(),
                      ""}));

TEST(Manette, LaSecondeManetteLacheApresLaPremiere) {
  Manette manette;
  manette.Traduire(EvenementBouton(0, BOUTON_SUD, true));
  manette.Traduire(EvenementBouton(1, BOUTON_SUD, true));
  // The second pad still holds A, so the space key must stay down; its release comes only with the
  // next event.
  EXPECT_EQ(Touches(manette.Traduire(EvenementBouton(0, BOUTON_SUD, false))), "");
  EXPECT_EQ(Touches(manette.Traduire(EvenementBouton(1, BOUTON_SUD, false))), "-space");
}

// ---- Whole games played with the pad ----

// A row x = 0..5 whose last box has a neighbour beside it, so the ball stops at its end.
std::string RangeeAvecButee() { return Rangee(0, 5) + "1 5 1 0 0 0 0\n" + DepartSurLeDessus(0, 0, 1); }
// Boxes at x = 0, 1, 3 and 4 with the ball on 1, right before the gap at 2: one jump takes it to
// 3.
std::string TrouDUneCase() { return Rangee(0, 1) + Rangee(3, 4) + DepartSurLeDessus(1, 0, 1); }

// Start pressed at 10 ms and let go at 20 ms: the confirm key that ends the opening fly-over.
const std::vector<Geste> DEPART = {Bouton(10, BOUTON_START, true), Bouton(20, BOUTON_START, false)};

// `debut` is a copy, so DEPART stays as it is for the next case. The gestures of `suite` must come
// later than those of `debut`, as they are played in list order.
std::vector<Geste> Apres(std::vector<Geste> debut, const std::vector<Geste>& suite) {
  debut.insert(debut.end(), suite.begin(), suite.end());
  return debut;
}

class PartieALaManette : public PartieTest {
 protected:
  // Creates the pad before the first test builds an engine, because the game opens its pads at
  // start-up and would not find one made later. All the tests then share this one pad.
  static void SetUpTestSuite() { ManetteVirtuelle::Instance(); }

  void SetUp() override {
    PartieTest::SetUp();
    // A fatal failure here keeps the test's body from running, so a machine where the pad cannot
    // be made gives its own error and not a wrong ball position.
    ASSERT_EQ(ManetteVirtuelle::Instance().Erreur(), "");
    ManetteVirtuelle::Instance().AuRepos();
  }

  void TearDown() override {
    PartieTest::TearDown();
    // The pad outlives the game. One case ends with both axes still off centre, inside the dead
    // zone, and they would stay so for the next test.
    ManetteVirtuelle::Instance().AuRepos();
  }

  // Sets the level up as level `numero` (1 shows the menu), then plays it to `fin` ms with the gestures.
  EtatFinal JouerALaManette(const std::string& niveau, Uint32 numero, const std::vector<Geste>& gestes, Uint32 fin) {
    // The script ends at 0 ms: it only builds the engine and loads the level, and leaves m_rejeu
    // ready for Continuer to go on with.
    Jouer(niveau, "0 end\n", numero);
    return Continuer(gestes, fin);
  }

  // Goes on from the last frame played: each gesture takes effect in the first frame at or after its time.
  EtatFinal Continuer(const std::vector<Geste>& gestes, Uint32 fin) {
    for (const Geste& geste : gestes) {
      // Stops one millisecond before the gesture, so a press at 100 is applied after the game has
      // reached 99 and is read by the next frame. The times must not decrease and must be at least
      // 1, since 0 - 1 becomes 4294967295 as a Uint32.
      JouerJusquA(geste.ms - 1);
      ManetteVirtuelle::Instance().Appliquer(geste);
    }
    JouerJusquA(fin);
    return m_rejeu->Etat();
  }

  // A script with nothing but its end: the keys come from the pad alone. `ms` counts from the
  // start of the game and not from the last call.
  void JouerJusquA(Uint32 ms) { m_rejeu->Jouer(LireScript(std::to_string(ms) + " end\n")); }
};

// A game with the pad and where the ball ends.
struct CasPartie {
  const char* nom;
  std::string niveau;
  std::vector<Geste> gestes;  // after DEPART
  Uint32 fin;
  // In grid indices, so the ball placed at 0 0 1 in the level's text starts at 100 100 101.
  float position[3];
  float direction[3];
};

void PrintTo(const CasPartie& cas, std::ostream* flux) { *flux << cas.nom; }

// PartieALaManette is already a test fixture, so only the parameter's interface is added;
// TestWithParam would bring in testing::Test a second time.
class PartiesALaManette : public PartieALaManette, public testing::WithParamInterface<CasPartie> {};

TEST_P(PartiesALaManette, FinissentDansLEtatAttendu) {
  const CasPartie& cas = GetParam();
  // Level 2 and not 1, which would open the menu and give the gestures to it. DEPART comes first
  // to end the fly-over.
  const EtatFinal etat = JouerALaManette(cas.niveau, 2, Apres(DEPART, cas.gestes), cas.fin);
  AttendrePosition(etat, cas.position[0], cas.position[1], cas.position[2]);
  for (int i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(etat.direction[i], cas.direction[i]) << "direction " << i;
  // The position alone could match in a game already lost or stopped, so the game must also still
  // be running with no cause of end.
  EXPECT_EQ(etat.causeFin, FIN_AUCUNE);
  EXPECT_TRUE(etat.actif);
}

// A push of 50 ms is one step, 100 to 101, while one held until 2500 ms rolls on to the end of the
// row at 105. Turns change the heading only: from +x, left gives +y and right gives -y. For the
// jump, A goes down 10 ms before the stick, and the ball passes over 102 to stop on 103. In the
// Back case the ball has had its step to 101 before 600 ms, so ending on 100 shows the restart.
INSTANTIATE_TEST_SUITE_P(
    Partie, PartiesALaManette,
    testing::Values(CasPartie{"sans geste le ballon reste", RangeeAvecButee(), {}, 1500, {100, 100, 101}, {1, 0, 0}},
                    CasPartie{"le stick pousse fait un pas",
                              RangeeAvecButee(),
                              {Axe(100, AXE_VERTICAL, EN_AVANT), Axe(150, AXE_VERTICAL, 0)},
                              1500,
                              {101, 100, 101},
                              {1, 0, 0}},
                    CasPartie{"le stick tenu en avant roule jusqu'au bout",
                              RangeeAvecButee(),
                              {Axe(100, AXE_VERTICAL, EN_AVANT), Axe(2500, AXE_VERTICAL, 0)},
                              3000,
                              {105, 100, 101},
                              {1, 0, 0}},
                    CasPartie{"la croix en haut fait un pas",
                              RangeeAvecButee(),
                              {Chapeau(100, SDL_HAT_UP), Chapeau(150, SDL_HAT_CENTERED)},
                              1500,
                              {101, 100, 101},
                              {1, 0, 0}},
                    CasPartie{"la croix tourne a gauche",
                              RangeeAvecButee(),
                              {Chapeau(100, SDL_HAT_LEFT), Chapeau(150, SDL_HAT_CENTERED)},
                              1500,
                              {100, 100, 101},
                              {0, 1, 0}},
                    CasPartie{"le stick tourne a droite",
                              RangeeAvecButee(),
                              {Axe(100, AXE_HORIZONTAL, A_DROITE), Axe(150, AXE_HORIZONTAL, 0)},
                              1500,
                              {100, 100, 101},
                              {0, -1, 0}},
                    CasPartie{"le stick dans la zone morte ne fait rien",
                              RangeeAvecButee(),
                              {Axe(100, AXE_VERTICAL, -ZONE_MORTE + 1), Axe(110, AXE_HORIZONTAL, ZONE_MORTE - 1)},
                              2500,
                              {100, 100, 101},
                              {1, 0, 0}},
                    CasPartie{"A saute le trou en roulant",
                              TrouDUneCase(),
                              {Bouton(100, BOUTON_SUD, true), Axe(110, AXE_VERTICAL, EN_AVANT),
                               Bouton(150, BOUTON_SUD, false), Axe(420, AXE_VERTICAL, 0)},
                              1500,
                              {103, 100, 101},
                              {1, 0, 0}},
                    CasPartie{"Back recommence le niveau",
                              RangeeAvecButee(),
                              {Axe(100, AXE_VERTICAL, EN_AVANT), Axe(150, AXE_VERTICAL, 0),
                               Bouton(600, BOUTON_RETOUR, true), Bouton(650, BOUTON_RETOUR, false)},
                              1500,
                              {100, 100, 101},
                              {1, 0, 0}}));

TEST_F(PartieALaManette, LeJeuOuvreLaManetteDesSonDemarrage) {
  OptionsRejeu options;
  // Builds the replay by hand rather than through Jouer, which would play a frame: the pad must be
  // open as soon as the engine exists.
  options.fichierNiveau = m_dossier.Ecrire("niveau.lvl", RangeeAvecButee());
  m_rejeu.reset(new Rejeu(options));  // the engine made, no frame played yet
  EXPECT_TRUE(Moteur().m_manette.m_demarree);
  EXPECT_NE(Moteur().m_manette.m_ouvertes[0], nullptr);
}

TEST_F(PartieALaManette, BackRecommenceAvecLeSurvolEtLeCompteARebours) {
  JouerALaManette(RangeeAvecButee(), 2,
                  Apres(DEPART, {Bouton(600, BOUTON_RETOUR, true), Bouton(650, BOUTON_RETOUR, false)}), 700);
  // Start ended the opening fly-over at 10 ms, so one under way at 700 ms comes from the restart.
  EXPECT_NE(Moteur().m_camera->EstEnSurvol(), 0);
  EXPECT_FALSE(Moteur().m_chrono->estParti());
  EXPECT_FLOAT_EQ(m_rejeu->Etat().tempsRestant, 1.0f);  // the whole of the countdown
}

TEST_F(PartieALaManette, StartChoisitDansLeMenu) {
  // No DEPART here: level 1 opens on the menu, where Start confirms the chosen line. The stick
  // pulled back moves the choice down one line from "Jouer" to "Options", and returns to the
  // centre before Start is pressed.
  EtatFinal etat = JouerALaManette(RangeeAvecButee(), 1,
                                   {Axe(100, AXE_VERTICAL, A_DROITE), Axe(150, AXE_VERTICAL, 0),
                                    Bouton(200, BOUTON_START, true), Bouton(250, BOUTON_START, false)},
                                   300);
  EXPECT_TRUE(etat.menu);
  EXPECT_EQ(Moteur().m_menu->m_menuCourant, MENU_OPTIONS);
  // "Retour" is chosen on that page: back to the main one with "Jouer" chosen; the d-pad goes down to
  // "Options" and up again to "Jouer", which closes the menu.
  etat = Continuer({Bouton(400, BOUTON_START, true), Bouton(450, BOUTON_START, false), Chapeau(500, SDL_HAT_DOWN),
                    Chapeau(550, SDL_HAT_CENTERED), Chapeau(600, SDL_HAT_UP), Chapeau(650, SDL_HAT_CENTERED),
                    Bouton(700, BOUTON_START, true), Bouton(750, BOUTON_START, false)},
                   800);
  // The menu closes and the same game goes on, with no new engine: the times given to Continuer
  // follow on from the 300 ms already played.
  EXPECT_FALSE(etat.menu);
  EXPECT_TRUE(etat.actif);
}

TEST_F(PartieALaManette, BPencheTantQuIlEstTenu) {
  // B is still down when the 1500 ms end, so the lean seen next is that of a held button and not
  // of a short press.
  JouerALaManette(RangeeAvecButee(), 2, Apres(DEPART, {Bouton(100, BOUTON_EST, true)}), 1500);
  EXPECT_TRUE(Moteur().m_camera->m_penchement);
  // Let go, the camera stands up again.
  Continuer({Bouton(1600, BOUTON_EST, false)}, 3000);
  // Both flags are checked 1400 ms after the release, which leaves the camera time to finish
  // standing up.
  EXPECT_FALSE(Moteur().m_camera->m_penchement);
  EXPECT_FALSE(Moteur().m_camera->m_penchee);
}

TEST_F(PartieALaManette, XSurvoleEtYLanceLaMusique) {
  // Each button is let go before the end at 300 ms, so the fly-over and the music must last after
  // a short press. DEPART has already ended the opening fly-over, so the one seen here is the one
  // X starts.
  JouerALaManette(RangeeAvecButee(), 2,
                  Apres(DEPART, {Bouton(100, BOUTON_OUEST, true), Bouton(150, BOUTON_OUEST, false),
                                 Bouton(200, BOUTON_NORD, true), Bouton(250, BOUTON_NORD, false)}),
                  300);
  EXPECT_NE(Moteur().m_camera->EstEnSurvol(), 0);
  EXPECT_TRUE(Moteur().m_son->m_musiqueJouee);
}

}  // namespace
