// Test support: the levels, scripts and end states of the engine's movement, menu and rules tests.
#include "parties_moteur.h"

#include <algorithm>
#include <tuple>

#include "menu.h"
#include "moteurdejeu.h"
#include "moteursonore.h"
#include "partie_test.h"

namespace {

// Every script of the movement tests first ends the opening fly-over with the confirm key, which also
// starts the countdown.
const std::string DEBUT = "0 press return\n";

const Vecteur GRAVITE_BAS = {0, 0, -1};
const Vecteur VERS_X = {1, 0, 0};
const Plage<float> TEMPS_PLEIN = {1.0f, 1.0f};

// A row x = 0..5 whose last box has a neighbour beside it, so the ball cannot go over that edge.
std::string RangeeBordee() { return Rangee(0, 5) + "1 5 1 0 0 0 0\n" + DepartSurLeDessus(0, 0, 1); }
std::string MurDevant() { return Rangee(0, 1) + "1 1 0 1 0 0 0\n1 1 0 2 0 0 0\n" + DepartSurLeDessus(0, 0, 1); }
std::string BoiteSeule() { return "1 0 0 0 0 0 0\n" + DepartSurLeDessus(0, 0, 1); }
std::string TrouDUneCase() { return Rangee(0, 1) + Rangee(3, 4) + DepartSurLeDessus(1, 0, 1); }

// A move on the ground that ends at rest, with nothing else happening.
FinAttendue AuRepos(Vecteur position, Vecteur pesenteur = GRAVITE_BAS, Vecteur direction = VERS_X) {
  return {.position = position, .pesenteur = pesenteur, .direction = direction, .causeFin = FIN_AUCUNE, .gagne = false};
}

std::vector<CasMoteur> Mouvements() {
  const std::string rangee = RangeeBordee();
  // No key on the way: the sparks never light.
  FinAttendue unPas = AuRepos({101, 100, 101});
  unPas.dureeEtincelles = 0u;
  std::vector<CasMoteur> cas = {
      {{"un pas", rangee, DEBUT + "100 press up\n600 end\n", 2, 10}, unPas},
      {{"la touche tenue roule jusqu'au bord refuse", rangee, DEBUT + "100 down up\n2500 up up\n3000 end\n", 2, 10},
       AuRepos({105, 100, 101})},
      {{"gravit le mur devant", MurDevant(), DEBUT + "100 press up\n1000 end\n", 2, 10},
       AuRepos({100, 100, 101}, {1, 0, 0}, {0, 0, 1})},
      {{"gravit puis roule sur le mur", MurDevant(), DEBUT + "100 press up\n1200 press up\n2000 end\n", 2, 10},
       AuRepos({100, 100, 102}, {1, 0, 0}, {0, 0, 1})},
      {{"passe le bord et descend le flanc", BoiteSeule(), DEBUT + "100 press up\n1500 end\n", 2, 10},
       AuRepos({101, 100, 100}, {-1, 0, 0}, {0, 0, -1})},
      {{"flanc puis dessous de la boite", BoiteSeule(), DEBUT + "100 press up\n1500 press up\n3000 end\n", 2, 10},
       AuRepos({100, 100, 99}, {0, 0, 1}, {-1, 0, 0})},
      {{"bord refuse quand une boite est a cote", "1 0 0 0 0 0 0\n1 0 1 0 0 0 0\n" + DepartSurLeDessus(0, 0, 1),
        DEBUT + "100 press up\n1500 end\n", 2, 10},
       AuRepos({100, 100, 101})},
      {{"tourne a gauche puis a droite", rangee,
        DEBUT + "100 press left\n600 press right\n1200 press right\n1800 end\n", 2, 10},
       AuRepos({100, 100, 101}, GRAVITE_BAS, {0, -1, 0})},
      {{"le second virage est refuse pendant que la camera tourne", rangee,
        DEBUT + "100 press left\n200 press left\n1000 end\n", 2, 10},
       AuRepos({100, 100, 101}, GRAVITE_BAS, {0, 1, 0})},
      {{"saute un trou d'une case", TrouDUneCase(), DEBUT + "100 press space\n100 down up\n420 up up\n1500 end\n", 2,
        10},
       AuRepos({103, 100, 101})},
      {{"sans saut le trou n'est pas franchi",
        Rangee(0, 1) + "1 2 1 0 0 0 0\n" + Rangee(3, 4) + DepartSurLeDessus(1, 0, 1),
        DEBUT + "100 press up\n1500 end\n", 2, 10},
       AuRepos({101, 100, 101})},
  };
  // A fall short of the fatal depth: the ball lands, and its shadow is back.
  FinAttendue atterri = AuRepos({100, 100, 83});
  atterri.enChute = false;
  atterri.ombreVisible = true;
  cas.push_back(
      {{"chute de 18 cases sans mal", "1 0 0 -18 0 0 0\n" + DepartSurLeDessus(0, 0, 1), DEBUT + "4000 end\n", 2, 10},
       atterri});
  cas.push_back(
      {{"chute de 20 cases mortelle", "1 0 0 -19 0 0 0\n" + DepartSurLeDessus(0, 0, 1), DEBUT + "3000 end\n", 2, 10},
       {.causeFin = FIN_CHUTE, .sonsJoues = {{SON_MORT_PAR_CHUTE, 1}}, .penchee = true}});
  // 600 ms of a held key at 6 cells per second: the fourth step is under way when the key is released, at
  // any frame rate.
  for (Uint32 pas : {4u, 10u, 16u, 40u}) {
    cas.push_back({{"pas tenus pendant 600 ms a " + std::to_string(pas) + " ms par image", RangeeBordee(),
                    DEBUT + "100 down up\n700 up up\n2000 end\n", 2, pas},
                   {.position = Vecteur{104, 100, 101}}});
  }
  return cas;
}

// Level 1 opens with the menu up, "Jouer" selected.
std::vector<CasMoteur> ChoixDuMenu() {
  const std::string rangee = RangeeBordee();
  return {
      {{"menu : Jouer ferme le menu", rangee, "100 press return\n500 end\n", 1, 10},
       {.menu = false, .actif = true, .selection = ID_JOUER}},
      {{"menu : Options puis Retour", rangee, "100 press down\n200 press return\n300 press return\n500 end\n", 1, 10},
       {.menu = true, .actif = true, .selection = ID_JOUER}},
      {{"menu : Options montre Retour", rangee, "100 press down\n200 press return\n500 end\n", 1, 10},
       {.menu = true, .actif = true, .selection = ID_RETOUR}},
      {{"menu : Charger ne fait rien", rangee, "100 press down\n200 press down\n300 press return\n500 end\n", 1, 10},
       {.menu = true, .actif = true, .selection = ID_CHARGER}},
      {{"menu : Sauvegarder ne fait rien", rangee, "100 press up\n200 press up\n300 press return\n500 end\n", 1, 10},
       {.menu = true, .actif = true, .selection = ID_SAUVEGARDER}},
      {{"menu : Quitter arrete la partie", rangee, "100 press up\n200 press return\n500 end\n", 1, 10},
       {.menu = true, .actif = false, .selection = ID_QUITTER}},
      // The menu holds the ball, not the game: cursor up moved the selection from "Jouer" to "Quitter".
      {{"le menu bloque le ballon", rangee, "100 down up\n1000 up up\n1500 end\n", 1, 10},
       {.position = Vecteur{100, 100, 101}, .menu = true, .selection = ID_QUITTER}},
      {{"la confirmation ouvre le menu en jeu", rangee, "0 press return\n500 press return\n700 press up\n1000 end\n", 2,
        10},
       {.position = Vecteur{100, 100, 101}, .menu = true}},
  };
}

// A key held down rolls the ball on while it is down when a step ends; a release just after a step's end
// would start one more step at one frame rate and not at another (the step ends, and the key is read, at
// frame boundaries). Hence releases that fall well inside a step at 4 and at 40 ms a frame alike:
// 560 ms, in the third step of a roll from 100 ms, and 400 ms, in the second.
std::vector<CasMoteur> Pieges() {
  const std::string piege = RangeeBordee() + "9 2 0 1 0 0 -1\n";
  return {
      {{"le piege creve le ballon", piege, "0 press return\n100 down up\n450 up up\n2000 end\n", 2, 10},
       {.causeFin = FIN_CREVE, .sonsJoues = {{SON_CREVE, 1}}, .survol = true, .creve = true}},
      {{"sauter par-dessus le piege", piege,
        "0 press return\n100 press up\n400 press space\n400 down up\n700 up up\n2000 end\n", 2, 10},
       {.position = Vecteur{103, 100, 101}, .causeFin = FIN_AUCUNE}},
      // The jump starts on the cell before the trap and ends on it: harmless in the air, fatal on landing.
      {{"atterrir sur le piege", piege, "0 press return\n100 press up\n400 press space\n400 press up\n2000 end\n", 2,
        10},
       {.position = Vecteur{102, 100, 101}, .causeFin = FIN_CREVE}},
      {{"un piege sur une autre face", RangeeBordee() + "9 2 0 1 0 1 0\n",
        "0 press return\n100 down up\n560 up up\n2000 end\n", 2, 10},
       {.position = Vecteur{103, 100, 101}, .causeFin = FIN_AUCUNE}},
  };
}

std::vector<CasMoteur> ClesEtSorties() {
  const std::string rangee = RangeeBordee();
  const std::string cleEtSortie = rangee + "6 1 0 1 0 0 -1\n5 2 0 1 0 0 -1\n";
  const std::string deuxSorties = rangee + "6 1 0 1 0 0 -1\n5 2 0 1 0 0 -1\n5 4 0 1 0 0 -1\n";
  const std::string gagneParDeuxSorties = "0 press return\n100 press up\n400 press up\n";
  return {
      // Keys at x = 101 and 102, the forward key held from 100 ms: the second key is reached after two steps
      // of about 167 ms, and lights the sparks again then.
      {{"la derniere cle ouvre chaque sortie",
        rangee + "6 1 0 1 0 0 -1\n6 2 0 1 0 0 -1\n5 4 0 1 0 0 -1\n5 5 0 1 0 0 -1\n",
        "0 press return\n100 down up\n560 up up\n1500 end\n", 2, 10},
       {.gagne = false,
        .nbClesPrises = 2,
        .sons = std::vector<int>{SON_DEPART_NIVEAU, SON_CLE, SON_CLE, SON_OUVERTURE_SORTIE, SON_OUVERTURE_SORTIE},
        .nombreCles = 2,
        .dureeEtincelles = 500u,
        .debutEtincelles = Plage<Uint32>{420, 460}}},
      // The ball stops on the key at about 270 ms and stays there until the next press at 400 ms: the key is
      // taken once. The next press reaches an exit.
      {{"deux sorties ouvertes", deuxSorties, gagneParDeuxSorties + "1500 end\n", 3, 10},
       {.gagne = true,
        .niveauCourant = 4u,
        .nbClesPrises = 1,
        .tempsRestant = Plage<float>{0.9f, 1.0f},
        .sonsJoues = {{SON_CLE, 1}, {SON_FIN_NIVEAU, 1}},
        .fondu = true,
        .premiereCleActive = false}},
      // The win stops the countdown: past its 30 s, no time-out and the time left at the win.
      {{"la victoire puis 31 s d'attente", deuxSorties, gagneParDeuxSorties + "31000 end\n", 3, 40},
       {.causeFin = FIN_AUCUNE, .gagne = true, .tempsRestant = Plage<float>{0.9f, 1.0f}, .chronoParti = false}},
      // Roll over the closed exit to the key, turn round, and come back to the exit.
      {{"la sortie fermee puis ouverte", rangee + "5 1 0 1 0 0 -1\n6 2 0 1 0 0 -1\n",
        "0 press return\n100 press up\n400 press up\n800 press left\n1300 press left\n1800 press up\n2500 end\n", 2,
        10},
       {.position = Vecteur{101, 100, 101}, .gagne = true, .niveauCourant = 3u}},
      {{"un niveau sans cle", rangee + "5 1 0 1 0 0 -1\n", "0 press return\n100 press up\n1500 end\n", 2, 10},
       {.position = Vecteur{101, 100, 101}, .gagne = false}},
      {{"la victoire passe au niveau suivant", cleEtSortie,
        "0 press return\n100 down up\n400 up up\n2500 press return\n2600 end\n", 4, 10},
       {.position = Vecteur{100, 100, 101}, .gagne = false, .niveauCourant = 5u, .nbClesPrises = 0, .menu = false}},
      {{"apres le sixieme niveau", cleEtSortie, "0 press return\n100 down up\n400 up up\n2500 press return\n2600 end\n",
        6, 10},
       {.niveauCourant = 1u, .menu = true}},
  };
}

// Frames of 100 ms where only the countdown matters.
std::vector<CasMoteur> CompteARebours() {
  const std::string rangee = RangeeBordee();
  // Over void at the start: a fatal fall at once, then the countdown (started by the confirm key) runs out.
  const std::string videSousLeBallon = DepartSurLeDessus(0, 0, 1);
  return {
      {{"chute puis compte a rebours presque fini", videSousLeBallon, "0 press return\n29000 end\n", 2, 100},
       {.causeFin = FIN_CHUTE}},
      {{"chute puis temps ecoule", videSousLeBallon, "0 press return\n30100 end\n", 2, 100}, {.causeFin = FIN_TEMPS}},
      {{"le compte a rebours attend la touche", rangee, "40000 end\n", 2, 100},
       {.causeFin = FIN_AUCUNE, .tempsRestant = TEMPS_PLEIN}},
      {{"la touche de survol finit le survol d'ouverture", rangee, "0 press s\n1000 end\n", 2, 10},
       {.tempsRestant = TEMPS_PLEIN, .sonsJoues = {{SON_DEPART_NIVEAU, 1}}, .survol = false}},
      // A second fly-over started with s and ended with return does not restart the countdown. 15 s of play
      // at 50 ms a frame: half the time left, 20 frames a second.
      {{"un second survol ne relance pas le compte a rebours", rangee,
        "0 press return\n1000 press s\n3000 press return\n15000 end\n", 2, 50},
       {.tempsRestant = Plage<float>{0.49f, 0.51f}, .imagesParSeconde = 20u}},
  };
}

std::vector<CasMoteur> ToucheDuMoteur() {
  const std::string rangee = RangeeBordee();
  std::vector<CasMoteur> cas = {
      {{"recommencer", rangee + "6 1 0 1 0 0 -1\n", "0 press return\n100 press up\n500 press escape\n800 end\n", 3, 10},
       {.position = Vecteur{100, 100, 101},
        .niveauCourant = 3u,
        .nbClesPrises = 0,
        .tempsRestant = TEMPS_PLEIN,
        .survol = true}},
      // The game ends after the pass that read the quit key: the forward press after it still started a step.
      {{"quitter", rangee, "0 press return\n100 press x\n100 press up\n5000 end\n", 2, 10},
       {.actif = false, .ms = 100u, .enAvance = true}},
      {{"musique", rangee, "0 press return\n100 press m\n300 end\n", 2, 10}, {.musique = true}},
      {{"musique puis silence", rangee, "0 press return\n100 press m\n200 press m\n300 end\n", 2, 10},
       {.musique = false}},
      {{"musique puis recommencer", rangee, "0 press return\n100 press m\n200 press escape\n300 end\n", 2, 10},
       {.musique = false}},
  };
  for (Uint32 numero : {0u, 7u, 42u}) {
    cas.push_back({{"numero de niveau " + std::to_string(numero) + " inconnu", rangee, "100 end\n", numero, 10},
                   {.niveauCourant = 1u, .menu = true}});
  }
  return cas;
}

std::vector<CasMoteur> Regles() {
  std::vector<CasMoteur> cas;
  for (auto table : {Pieges, ClesEtSorties, CompteARebours, ToucheDuMoteur}) {
    for (CasMoteur& ligne : table()) cas.push_back(std::move(ligne));
  }
  return cas;
}

std::vector<PartieMoteur> Toutes() {
  std::vector<PartieMoteur> parties;
  for (auto table : {CasDeMouvement, CasDuMenu, CasDesRegles}) {
    for (const CasMoteur& cas : table()) {
      const PartieMoteur& partie = cas.partie;
      const bool dejaVue = std::any_of(parties.begin(), parties.end(), [&](const PartieMoteur& autre) {
        return std::tie(autre.niveau, autre.script, autre.numero) ==
               std::tie(partie.niveau, partie.script, partie.numero);
      });
      if (!dejaVue) parties.push_back(partie);
    }
  }
  return parties;
}

}  // namespace

void PrintTo(const PartieMoteur& partie, std::ostream* flux) { *flux << partie.nom; }
void PrintTo(const CasMoteur& cas, std::ostream* flux) { *flux << cas.partie.nom; }

const std::vector<CasMoteur>& CasDeMouvement() {
  static const std::vector<CasMoteur> cas = Mouvements();
  return cas;
}

const std::vector<CasMoteur>& CasDuMenu() {
  static const std::vector<CasMoteur> cas = ChoixDuMenu();
  return cas;
}

const std::vector<CasMoteur>& CasDesRegles() {
  static const std::vector<CasMoteur> cas = Regles();
  return cas;
}

const std::vector<PartieMoteur>& PartiesMoteur() {
  static const std::vector<PartieMoteur> parties = Toutes();
  return parties;
}
