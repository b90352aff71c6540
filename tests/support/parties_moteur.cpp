// Test support: the levels and scripts of the engine's movement and rules tests, with the end state of each
// game that a table test checks.
#include "parties_moteur.h"

#include <stdexcept>

#include "menu.h"
#include "partie_test.h"

namespace {

// Every script of the movement tests first ends the opening fly-over with the confirm key, which also
// starts the countdown.
const std::string DEBUT = "0 press return\n";

// A row x = 0..5 whose last box has a neighbour beside it, so the ball cannot go over that edge.
std::string RangeeBordee() { return RangeeDeBoites(0, 5) + "1 5 1 0 0 0 0\n" + DepartSurLeDessus(0, 0, 1); }
std::string MurDevant() { return RangeeDeBoites(0, 1) + "1 1 0 1 0 0 0\n1 1 0 2 0 0 0\n" + DepartSurLeDessus(0, 0, 1); }
std::string BoiteSeule() { return "1 0 0 0 0 0 0\n" + DepartSurLeDessus(0, 0, 1); }
std::string TrouDUneCase() { return RangeeDeBoites(0, 1) + RangeeDeBoites(3, 4) + DepartSurLeDessus(1, 0, 1); }

std::vector<CasMouvement> Mouvements() {
  const std::string rangee = RangeeBordee();
  return {
      {{"un pas", rangee, DEBUT + "100 press up\n600 end\n", 2, 10}, {101, 100, 101}, {0, 0, -1}, {1, 0, 0}, 0},
      {{"la touche tenue roule jusqu'au bord refuse", rangee, DEBUT + "100 down up\n2500 up up\n3000 end\n", 2, 10},
       {105, 100, 101},
       {0, 0, -1},
       {1, 0, 0},
       0},
      {{"gravit le mur devant", MurDevant(), DEBUT + "100 press up\n1000 end\n", 2, 10},
       {100, 100, 101},
       {1, 0, 0},
       {0, 0, 1},
       0},
      {{"gravit puis roule sur le mur", MurDevant(), DEBUT + "100 press up\n1200 press up\n2000 end\n", 2, 10},
       {100, 100, 102},
       {1, 0, 0},
       {0, 0, 1},
       0},
      {{"passe le bord et descend le flanc", BoiteSeule(), DEBUT + "100 press up\n1500 end\n", 2, 10},
       {101, 100, 100},
       {-1, 0, 0},
       {0, 0, -1},
       0},
      {{"flanc puis dessous de la boite", BoiteSeule(), DEBUT + "100 press up\n1500 press up\n3000 end\n", 2, 10},
       {100, 100, 99},
       {0, 0, 1},
       {-1, 0, 0},
       0},
      {{"bord refuse quand une boite est a cote", "1 0 0 0 0 0 0\n1 0 1 0 0 0 0\n" + DepartSurLeDessus(0, 0, 1),
        DEBUT + "100 press up\n1500 end\n", 2, 10},
       {100, 100, 101},
       {0, 0, -1},
       {1, 0, 0},
       0},
      {{"tourne a gauche puis a droite", rangee,
        DEBUT + "100 press left\n600 press right\n1200 press right\n1800 end\n", 2, 10},
       {100, 100, 101},
       {0, 0, -1},
       {0, -1, 0},
       0},
      {{"le second virage est refuse pendant que la camera tourne", rangee,
        DEBUT + "100 press left\n200 press left\n1000 end\n", 2, 10},
       {100, 100, 101},
       {0, 0, -1},
       {0, 1, 0},
       0},
      {{"saute un trou d'une case", TrouDUneCase(), DEBUT + "100 press space\n100 down up\n420 up up\n1500 end\n", 2,
        10},
       {103, 100, 101},
       {0, 0, -1},
       {1, 0, 0},
       0},
      {{"sans saut le trou n'est pas franchi",
        RangeeDeBoites(0, 1) + "1 2 1 0 0 0 0\n" + RangeeDeBoites(3, 4) + DepartSurLeDessus(1, 0, 1),
        DEBUT + "100 press up\n1500 end\n", 2, 10},
       {101, 100, 101},
       {0, 0, -1},
       {1, 0, 0},
       0},
      {{"chute de 18 cases sans mal", "1 0 0 -18 0 0 0\n" + DepartSurLeDessus(0, 0, 1), DEBUT + "4000 end\n", 2, 10},
       {100, 100, 83},
       {0, 0, -1},
       {1, 0, 0},
       0},
  };
}

// Games of the movement tests that a test of their own checks.
std::vector<PartieMoteur> AutresMouvements() {
  return {
      {"chute de 20 cases mortelle", "1 0 0 -19 0 0 0\n" + DepartSurLeDessus(0, 0, 1), DEBUT + "3000 end\n", 2, 10},
      {"pas tenus pendant 600 ms", RangeeBordee(), DEBUT + "100 down up\n700 up up\n2000 end\n", 2, 10},
  };
}

// Level 1 opens with the menu up, "Jouer" selected.
std::vector<CasMenu> ChoixDuMenu() {
  const std::string rangee = RangeeBordee();
  return {
      {{"menu : Jouer ferme le menu", rangee, "100 press return\n500 end\n", 1, 10}, false, true, ID_JOUER},
      {{"menu : Options puis Retour", rangee, "100 press down\n200 press return\n300 press return\n500 end\n", 1, 10},
       true,
       true,
       ID_JOUER},
      {{"menu : Options montre Retour", rangee, "100 press down\n200 press return\n500 end\n", 1, 10},
       true,
       true,
       ID_RETOUR},
      {{"menu : Charger ne fait rien", rangee, "100 press down\n200 press down\n300 press return\n500 end\n", 1, 10},
       true,
       true,
       ID_CHARGER},
      {{"menu : Sauvegarder ne fait rien", rangee, "100 press up\n200 press up\n300 press return\n500 end\n", 1, 10},
       true,
       true,
       ID_SAUVEGARDER},
      {{"menu : Quitter arrete la partie", rangee, "100 press up\n200 press return\n500 end\n", 1, 10},
       true,
       false,
       ID_QUITTER},
  };
}

// A key held down rolls the ball on while it is down when a step ends; a release just after a step's end
// would start one more step at one frame rate and not at another (the step ends, and the key is read, at
// frame boundaries). Hence releases that fall well inside a step at 4 and at 40 ms a frame alike:
// 560 ms, in the third step of a roll from 100 ms, and 400 ms, in the second.
std::vector<PartieMoteur> Regles() {
  const std::string rangee = RangeeBordee();
  const std::string piege = rangee + "9 2 0 1 0 0 -1\n";
  const std::string cleEtSortie = rangee + "6 1 0 1 0 0 -1\n5 2 0 1 0 0 -1\n";
  const std::string videSousLeBallon = DepartSurLeDessus(0, 0, 1);
  const std::string deuxSorties = rangee + "6 1 0 1 0 0 -1\n5 2 0 1 0 0 -1\n5 4 0 1 0 0 -1\n";
  return {
      {"le piege creve le ballon", piege, "0 press return\n100 down up\n450 up up\n2000 end\n", 2, 10},
      {"sauter par-dessus le piege", piege,
       "0 press return\n100 press up\n400 press space\n400 down up\n700 up up\n2000 end\n", 2, 10},
      {"atterrir sur le piege", piege, "0 press return\n100 press up\n400 press space\n400 press up\n2000 end\n", 2,
       10},
      {"un piege sur une autre face", rangee + "9 2 0 1 0 1 0\n", "0 press return\n100 down up\n560 up up\n2000 end\n",
       2, 10},
      {"la derniere cle ouvre chaque sortie",
       rangee + "6 1 0 1 0 0 -1\n6 2 0 1 0 0 -1\n5 4 0 1 0 0 -1\n5 5 0 1 0 0 -1\n",
       "0 press return\n100 down up\n560 up up\n1500 end\n", 2, 10},
      {"deux sorties ouvertes", deuxSorties, "0 press return\n100 press up\n400 press up\n1500 end\n", 3, 10},
      {"la victoire puis 31 s d'attente", deuxSorties, "0 press return\n100 press up\n400 press up\n31000 end\n", 3,
       40},
      {"la sortie fermee puis ouverte", rangee + "5 1 0 1 0 0 -1\n6 2 0 1 0 0 -1\n",
       "0 press return\n100 press up\n400 press up\n800 press left\n1300 press left\n1800 press up\n2500 end\n", 2, 10},
      {"un niveau sans cle", rangee + "5 1 0 1 0 0 -1\n", "0 press return\n100 press up\n1500 end\n", 2, 10},
      {"la victoire passe au niveau suivant", cleEtSortie,
       "0 press return\n100 down up\n400 up up\n2500 press return\n2600 end\n", 4, 10},
      {"apres le sixieme niveau", cleEtSortie, "0 press return\n100 down up\n400 up up\n2500 press return\n2600 end\n",
       6, 10},
      {"chute puis compte a rebours presque fini", videSousLeBallon, "0 press return\n29000 end\n", 2, 100},
      {"chute puis temps ecoule", videSousLeBallon, "0 press return\n30100 end\n", 2, 100},
      {"le compte a rebours attend la touche", rangee, "40000 end\n", 2, 100},
      {"la touche de survol finit le survol d'ouverture", rangee, "0 press s\n1000 end\n", 2, 10},
      {"un second survol ne relance pas le compte a rebours", rangee,
       "0 press return\n1000 press s\n3000 press return\n15000 end\n", 2, 50},
      {"le menu bloque le ballon", rangee, "100 down up\n1000 up up\n1500 end\n", 1, 10},
      {"la confirmation ouvre le menu en jeu", rangee, "0 press return\n500 press return\n700 press up\n1000 end\n", 2,
       10},
      {"recommencer", rangee + "6 1 0 1 0 0 -1\n", "0 press return\n100 press up\n500 press escape\n800 end\n", 3, 10},
      {"quitter", rangee, "0 press return\n100 press x\n100 press up\n5000 end\n", 2, 10},
      {"musique", rangee, "0 press return\n100 press m\n300 end\n", 2, 10},
      {"musique puis silence", rangee, "0 press return\n100 press m\n200 press m\n300 end\n", 2, 10},
      {"musique puis recommencer", rangee, "0 press return\n100 press m\n200 press escape\n300 end\n", 2, 10},
      {"numero de niveau inconnu", rangee, "100 end\n", 7, 10},
  };
}

std::vector<PartieMoteur> Toutes() {
  std::vector<PartieMoteur> parties;
  for (const CasMouvement& cas : CasDeMouvement()) parties.push_back(cas.partie);
  for (const CasMenu& cas : CasDuMenu()) parties.push_back(cas.partie);
  for (PartieMoteur& partie : AutresMouvements()) parties.push_back(std::move(partie));
  for (PartieMoteur& partie : Regles()) parties.push_back(std::move(partie));
  return parties;
}

}  // namespace

void PrintTo(const PartieMoteur& partie, std::ostream* flux) { *flux << partie.nom; }
void PrintTo(const CasMouvement& cas, std::ostream* flux) { *flux << cas.partie.nom; }
void PrintTo(const CasMenu& cas, std::ostream* flux) { *flux << cas.partie.nom; }

const std::vector<CasMouvement>& CasDeMouvement() {
  static const std::vector<CasMouvement> cas = Mouvements();
  return cas;
}

const std::vector<CasMenu>& CasDuMenu() {
  static const std::vector<CasMenu> cas = ChoixDuMenu();
  return cas;
}

const std::vector<PartieMoteur>& PartiesMoteur() {
  static const std::vector<PartieMoteur> parties = Toutes();
  return parties;
}

const PartieMoteur& PartieMoteurNommee(const std::string& nom) {
  for (const PartieMoteur& partie : PartiesMoteur()) {
    if (partie.nom == nom) return partie;
  }
  throw std::out_of_range("partie inconnue : " + nom);
}
