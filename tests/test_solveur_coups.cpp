// Each move from rest played in the real engine and in the solver's model: both end where the case says, in
// the same time.
#include <gtest/gtest.h>

#include <bitset>
#include <iterator>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "dossier_temporaire.h"
#include "moteurdejeu.h"
#include "pilote.h"
#include "regles.h"
#include "texte_niveau.h"

namespace {

// The model's duration of a move may differ from the engine's by this much: the engine is seen ready
// on a frame, and the model rounds each stretch up to the millisecond.
const int ECART_DUREE_MS = 2 * static_cast<int>(PAS_REJEU_MS);

// The ball's frame of a case: gravity g and direction d, as file vectors; a cell of the case is
// kd cells along d, kg along g and kgauche along d x g from the ball's start at the file's origin.
struct Repere {
  const char* nom;
  Vec3 g;
  Vec3 d;
};

struct Cellule {
  int kd, kg, kgauche;
};

// A box, or an object lying on the face below it (type 5 exit, 6 key, 9 trap) with the ball's gravity.
struct Element {
  int type;
  Cellule cellule;
};

// How the move ends, in the engine and in the model alike.
enum class Fin {
  Joue,    // the ball comes to rest somewhere
  Refuse,  // the key does nothing
  Perdu,   // the attempt ends: a fall into the void or a trap
  Gagne,   // the level is won
};

// A row's own expectation, written in the ball's frame so that the engine and the model are each held to
// it, not to each other: a shared rule that went wrong would take both along.
struct CasCoup {
  const char* nom;
  std::vector<Element> elements;
  Action action;
  Fin fin;
  // Where the ball comes to rest, or where a lost ball is last at rest (the trap rule acts on the frame
  // after it stops); not read for a win.
  Cellule arrivee;
  Cellule pesenteur = {0, 1, 0};  // gravity and direction at the end, in the frame of the start
  Cellule direction = {1, 0, 0};
  int cles = 0;     // keys taken at the end of a move played
  int dureeMs = 0;  // when not 0, how long the move lasts, ms, to within ECART_DUREE_MS
};

Vec3 Position(const Repere& r, const Cellule& c) {
  return c.kd * r.d + c.kg * r.g + c.kgauche * ProduitVectoriel(r.d, r.g);
}

std::string Ligne(int type, const Vec3& p, const Vec3& v) { return ::Ligne(type, p.x, p.y, p.z, v.x, v.y, v.z); }

std::string TexteDuNiveau(const Repere& r, const std::vector<Element>& elements) {
  const Vec3 zero;
  std::string texte =
      Ligne(TYPE_BALLON, zero, zero) + Ligne(TYPE_PESENTEUR, r.g, zero) + Ligne(TYPE_DIRECTION, r.d, zero);
  for (const Element& e : elements) {
    texte += Ligne(e.type, Position(r, e.cellule), e.type == TYPE_BOITE ? zero : r.g);
  }
  return texte;
}

// Boxes under the cells 0 to n - 1 ahead.
std::vector<Element> Sol(int n) {
  std::vector<Element> sol;
  for (int kd = 0; kd < n; ++kd) sol.push_back({TYPE_BOITE, {kd, 1, 0}});
  return sol;
}

std::vector<Element> Plus(std::vector<Element> a, const std::vector<Element>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

const Repere REPERES[] = {
    {"PesenteurMoinsZ", {0, 0, -1}, {1, 0, 0}}, {"PesenteurPlusZ", {0, 0, 1}, {0, 1, 0}},
    {"PesenteurMoinsX", {-1, 0, 0}, {0, 1, 0}}, {"PesenteurPlusX", {1, 0, 0}, {0, 0, 1}},
    {"PesenteurMoinsY", {0, -1, 0}, {0, 0, 1}}, {"PesenteurPlusY", {0, 1, 0}, {1, 0, 0}},
};

// The moves of every kind, each refused case, and the cell rules at the end of a move.
const Cellule ICI = {0, 0, 0};
const Cellule EN_BAS = {0, 1, 0};
const Cellule DEVANT = {1, 0, 0};

// The moves of every kind, each refused case, and the cell rules at the end of a move.
const CasCoup COUPS[] = {
    {"Pas", Sol(2), Action::Avancer, Fin::Joue, DEVANT},
    {"Montee", Plus(Sol(2), {{TYPE_BOITE, {1, 0, 0}}}), Action::Avancer, Fin::Joue, ICI, DEVANT, {0, -1, 0}},
    {"Descente", Sol(1), Action::Avancer, Fin::Joue, {1, 1, 0}, {-1, 0, 0}, EN_BAS},
    {"AvanceeRefuseePresDuSol", Plus(Sol(1), {{TYPE_BOITE, {0, 1, 1}}}), Action::Avancer, Fin::Refuse, ICI},
    {"AvanceeRefuseePresDuTrou", Plus(Sol(1), {{TYPE_BOITE, {1, 1, -1}}}), Action::Avancer, Fin::Refuse, ICI},
    {"TourAGauche", Sol(1), Action::Gauche, Fin::Joue, ICI, EN_BAS, {0, 0, 1}},
    {"TourADroite", Sol(1), Action::Droite, Fin::Joue, ICI, EN_BAS, {0, 0, -1}},
    {"SautDUneCase", Sol(2), Action::Saut1, Fin::Joue, DEVANT},
    {"SautDeDeuxCasesSurLeSol", Sol(3), Action::Saut2, Fin::Joue, {2, 0, 0}},
    {"SautDeDeuxCasesParDessusUnTrou", Plus(Sol(1), {{TYPE_BOITE, {2, 1, 0}}}), Action::Saut2, Fin::Joue, {2, 0, 0}},
    {"SautDeTroisCasesParDessusUnTrou", Plus(Sol(1), {{TYPE_BOITE, {3, 1, 0}}}), Action::Saut3, Fin::Joue, {3, 0, 0}},
    {"SautPuisChute", Plus(Sol(1), {{TYPE_BOITE, {1, 4, 0}}}), Action::Saut1, Fin::Joue, {1, 3, 0}},
    // Marked as a jump across a gap (ground again two cells ahead), the jump ends over void: the fall
    // waits for the jump's end, then the camera rights itself.
    {"SautLongPuisChute",
     Plus(Sol(1), {{TYPE_BOITE, {2, 1, 0}}, {TYPE_BOITE, {1, 4, 0}}}),
     Action::Saut1,
     Fin::Joue,
     {1, 3, 0},
     EN_BAS,
     DEVANT,
     0,
     DUREE_SAUT + 3 * DUREE_PAS + DUREE_REDRESSE},
    {"SautDansLeVide", Sol(1), Action::Saut1, Fin::Perdu, ICI},
    {"PasSurUnPiege", Plus(Sol(2), {{TYPE_PIEGE, {1, 0, 0}}}), Action::Avancer, Fin::Perdu, DEVANT},
    {"SautParDessusUnPiege", Plus(Sol(3), {{TYPE_PIEGE, {1, 0, 0}}}), Action::Saut2, Fin::Joue, {2, 0, 0}},
    // The spikes spare the ball while it jumps, not once it lands on them.
    {"SautSurUnPiege", Plus(Sol(2), {{TYPE_PIEGE, {1, 0, 0}}}), Action::Saut1, Fin::Perdu, DEVANT},
    {"PasSurUneCle", Plus(Sol(2), {{TYPE_CLE, {1, 0, 0}}, {TYPE_CLE, {5, 0, 0}}}), Action::Avancer, Fin::Joue, DEVANT,
     EN_BAS, DEVANT, 1},
    {"PasSurLaSortieOuverte", Plus(Sol(2), {{TYPE_CLE, {0, 0, 0}}, {TYPE_SORTIE, {1, 0, 0}}}), Action::Avancer,
     Fin::Gagne, DEVANT, EN_BAS, DEVANT, 1},
};

struct Situation {
  Repere repere;
  CasCoup coup;
};

void PrintTo(const Situation& s, std::ostream* flux) { *flux << s.coup.nom << " " << s.repere.nom; }

// Every move under the first gravity; the forward moves under every gravity.
std::vector<Situation> Situations() {
  std::vector<Situation> situations;
  for (const CasCoup& coup : COUPS) situations.push_back({REPERES[0], coup});
  for (size_t i = 1; i < std::size(REPERES); ++i) {
    for (const char* nom : {"Pas", "Montee", "Descente", "SautPuisChute"}) {
      for (const CasCoup& coup : COUPS) {
        if (std::string(coup.nom) == nom) situations.push_back({REPERES[i], coup});
      }
    }
  }
  return situations;
}

Vecteur3D VecteurDe(const float v[3]) { return {v[0], v[1], v[2]}; }

class CoupCompare : public ::testing::TestWithParam<Situation> {
 protected:
  DossierTemporaire m_dossier;
};

// The row's end as a state of the model, from the start the model found.
Etat EtatAttendu(const Situation& s, const Etat& depart) {
  Etat attendu = depart;
  attendu.cellule = depart.cellule + Position(s.repere, s.coup.arrivee);
  attendu.pesenteur = NumeroAxe(Position(s.repere, s.coup.pesenteur));
  attendu.direction = NumeroAxe(Position(s.repere, s.coup.direction));
  return attendu;
}

TEST_P(CoupCompare, LeMoteurEtLeModeleFinissentOuLeCasLeDit) {
  const Situation& s = GetParam();
  const std::string texte = TexteDuNiveau(s.repere, s.coup.elements);
  const NiveauLu niveau = LireTexteNiveau(texte);
  const Regles regles(niveau.grille);
  const std::optional<Etat> depart = regles.EtatInitial();
  ASSERT_TRUE(depart.has_value());
  const Etat attendu = EtatAttendu(s, *depart);
  const bool joue = s.coup.fin == Fin::Joue || s.coup.fin == Fin::Gagne;

  // The model's run.
  const std::optional<Issue> issue = regles.Jouer(*depart, s.coup.action);
  EXPECT_EQ(issue.has_value(), joue);
  if (issue) {
    EXPECT_EQ(issue->gagne, s.coup.fin == Fin::Gagne);
    if (s.coup.fin == Fin::Joue) {
      EXPECT_TRUE(issue->arrivee.cellule == attendu.cellule) << EnCoordonneesFichier(issue->arrivee.cellule);
      EXPECT_EQ(issue->arrivee.pesenteur, attendu.pesenteur);
      EXPECT_EQ(issue->arrivee.direction, attendu.direction);
      EXPECT_EQ(static_cast<int>(std::bitset<32>(issue->arrivee.cles).count()), s.coup.cles);
      if (s.coup.dureeMs != 0) {
        EXPECT_NEAR(issue->dureeMs, s.coup.dureeMs, ECART_DUREE_MS);
      }
    }
  }

  // The engine's run, held to the row and driven by the row's end.
  Issue prevue;
  prevue.arrivee = attendu;
  prevue.arrivee.cles = (1u << s.coup.cles) - 1;
  if (issue) {
    prevue.dureeMs = issue->dureeMs;
    prevue.cellulesDuSaut = issue->cellulesDuSaut;
  }
  OptionsRejeu options;
  options.fichierNiveau = m_dossier.Ecrire("niveau.lvl", texte);
  options.niveau = 2;
  Plan plan;
  plan.etapes.push_back({*depart, s.coup.action, prevue});
  const Conduite conduite = Conduire(options, plan);
  const EtatFinal& fin = conduite.fin;

  EXPECT_EQ(fin.gagne, s.coup.fin == Fin::Gagne) << conduite.raison;
  EXPECT_EQ(fin.causeFin != FIN_AUCUNE, s.coup.fin == Fin::Perdu) << conduite.raison;
  if (s.coup.fin == Fin::Perdu || s.coup.fin == Fin::Gagne) return;
  EXPECT_TRUE(EstALaCellule(VecteurDe(fin.position), attendu.cellule)) << conduite.raison;
  EXPECT_TRUE(EstALaCellule(VecteurDe(fin.pesenteur), Axe(attendu.pesenteur))) << conduite.raison;
  EXPECT_TRUE(EstALaCellule(VecteurDe(fin.direction), Axe(attendu.direction))) << conduite.raison;
  EXPECT_EQ(fin.nbClesPrises, s.coup.cles);
  if (s.coup.fin == Fin::Refuse) return;
  ASSERT_EQ(conduite.dureesMs.size(), 1u) << conduite.raison;
  const int dureeMs = static_cast<int>(conduite.dureesMs[0]);
  if (issue) {
    EXPECT_NEAR(dureeMs, issue->dureeMs, ECART_DUREE_MS);
  }
  if (s.coup.dureeMs != 0) {
    EXPECT_NEAR(dureeMs, s.coup.dureeMs, ECART_DUREE_MS);
  }
}

INSTANTIATE_TEST_SUITE_P(Coups, CoupCompare, ::testing::ValuesIn(Situations()),
                         [](const ::testing::TestParamInfo<Situation>& info) {
                           return std::string(info.param.coup.nom) + "_" + info.param.repere.nom;
                         });

}  // namespace
