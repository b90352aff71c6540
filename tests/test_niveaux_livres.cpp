// Tests of the six shipped levels as the game reads them: a title, no warning, sound objects, time to spare.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "boite.h"
#include "lecture.h"
#include "moteurdejeu.h"
#include "niveau.h"
#include "niveaux_livres.h"
#include "recherche.h"
#include "regles.h"

namespace {

// File coordinates a level keeps within: the sky box's floor and ceiling are at z = -20 and 20.
const int ETENDUE_HORIZONTALE = 90;  // |x| and |y|
const int ETENDUE_VERTICALE = 18;    // |z|
// The best pace must leave room for a real player's hesitations: at least 10 s of the 30 s unused.
const int DUREE_MAXIMALE_MS = 20000;

bool DansLeCiel(const Vecteur3D& cellule) {
  const float horizontale = static_cast<float>(ETENDUE_HORIZONTALE);
  const float verticale = static_cast<float>(ETENDUE_VERTICALE);
  return std::abs(cellule.x - DECALAGE_GRILLE) <= horizontale && std::abs(cellule.y - DECALAGE_GRILLE) <= horizontale &&
         std::abs(cellule.z - DECALAGE_GRILLE) <= verticale;
}

// One component 1 or -1, the other two 0.
bool EstUnAxe(const Vecteur3D& v) {
  int unites = 0;
  int zeros = 0;
  for (float composante : {v.x, v.y, v.z}) {
    unites += composante == 1.0f || composante == -1.0f;
    zeros += composante == 0.0f;
  }
  return unites == 1 && zeros == 2;
}

int CodeSous(const Niveau& niveau, const Vecteur3D& cellule, const Vecteur3D& pesenteur) {
  return niveau.GetGrille(static_cast<int>(cellule.x + pesenteur.x), static_cast<int>(cellule.y + pesenteur.y),
                          static_cast<int>(cellule.z + pesenteur.z));
}

// One list of objects of the level, as the getters give it.
struct ListeLivree {
  const char* nom;
  unsigned int (Niveau::*nombre)() const;
  Vecteur3D* (Niveau::*position)(unsigned int) const;
  Vecteur3D* (Niveau::*pesenteur)(unsigned int) const;
};

const ListeLivree LISTES[] = {
    {"clé", &Niveau::GetNombreCles, &Niveau::GetCle, &Niveau::GetPesenteurCle},
    {"piège", &Niveau::GetNombrePieges, &Niveau::GetPiege, &Niveau::GetPesenteurPiege},
    {"sortie", &Niveau::GetNombreSorties, &Niveau::GetSortie, &Niveau::GetPesenteurSortie},
    {"diamant", &Niveau::GetNombreJetons, &Niveau::GetJeton, &Niveau::GetPesenteurJeton},
};

// The level read by the game's reader, with its reports, and by the solver.
class NiveauLivre : public ::testing::TestWithParam<int> {
 protected:
  void SetUp() override {
    ASSERT_TRUE(m_jeu.LireFichier(FichierNiveauLivre(GetParam()), [this](const SignalementLigne& signalement) {
      m_signalements.push_back(signalement);
    }));
    ASSERT_TRUE(LireFichierNiveau(FichierNiveauLivre(GetParam()), &m_solveur));
  }

  Niveau m_jeu;
  std::vector<SignalementLigne> m_signalements;
  NiveauLu m_solveur;
};

// The first line names the level: a comment the game sets aside, not seven fields it would read.
TEST_P(NiveauLivre, LaPremiereLigneEstUnTitreQueLeJeuMetDeCote) {
  ASSERT_FALSE(m_signalements.empty());
  EXPECT_EQ(m_signalements[0].ligne, 1u);
  EXPECT_EQ(m_signalements[0].motif, MotifSignalement::NombreDeChamps);
  std::ifstream fichier(FichierNiveauLivre(GetParam()));
  EXPECT_EQ(fichier.get(), '#');
}

// Comments and blank lines aside, the designer has nothing to be warned about: no line ignored, none
// read in a way it does not look, no object over another, no cap reached, and a sound start.
TEST_P(NiveauLivre, RienASignalerAuConcepteur) {
  for (const Remarque& remarque : m_solveur.remarques) {
    ADD_FAILURE() << "line " << remarque.ligne << ": " << remarque.texte;
  }
  for (const Remarque& remarque : VerifierDepart(m_solveur.grille)) ADD_FAILURE() << remarque.texte;
}

TEST_P(NiveauLivre, LeBallonPartDUneCaseVideAvecDesClesEtUneSortieAAtteindre) {
  const Vecteur3D& depart = *m_jeu.GetposBallon();
  EXPECT_EQ(m_jeu.GetGrille(static_cast<int>(depart.x), static_cast<int>(depart.y), static_cast<int>(depart.z)),
            CASE_VIDE);
  EXPECT_GE(m_jeu.GetNombreCles(), 1u);
  EXPECT_GE(m_jeu.GetNombreSorties(), 1u);
}

TEST_P(NiveauLivre, ToutResteDansLeCiel) {
  for (unsigned int i = 0; i < m_jeu.GetNombreBoites(); ++i) {
    const Vecteur3D& boite = *m_jeu.m_boites[i]->m_position;
    EXPECT_TRUE(DansLeCiel(boite)) << "box at " << boite.x - DECALAGE_GRILLE << " " << boite.y - DECALAGE_GRILLE << " "
                                   << boite.z - DECALAGE_GRILLE;
  }
  for (const ListeLivree& liste : LISTES) {
    for (unsigned int i = 0; i < (m_jeu.*liste.nombre)(); ++i) {
      EXPECT_TRUE(DansLeCiel(*(m_jeu.*liste.position)(i))) << liste.nom << " " << i;
    }
  }
}

// Each object lies on a box face: its gravity is an axis and points into a box.
TEST_P(NiveauLivre, LesObjetsReposentSurDesFacesDeBoites) {
  for (const ListeLivree& liste : LISTES) {
    for (unsigned int i = 0; i < (m_jeu.*liste.nombre)(); ++i) {
      const Vecteur3D& pesenteur = *(m_jeu.*liste.pesenteur)(i);
      ASSERT_TRUE(EstUnAxe(pesenteur)) << liste.nom << " " << i;
      EXPECT_EQ(CodeSous(m_jeu, *(m_jeu.*liste.position)(i), pesenteur), CASE_BOITE) << liste.nom << " " << i;
    }
  }
}

TEST_P(NiveauLivre, LePlanLePlusRapideLaisseDixSecondesDuCompteARebours) {
  const Regles regles(m_solveur.grille);
  const std::optional<Etat> depart = regles.EtatInitial();
  ASSERT_TRUE(depart.has_value());
  const Recherche recherche = Chercher(regles, *depart, {});
  ASSERT_TRUE(recherche.trouve);
  EXPECT_LE(recherche.plan.dureeMs, DUREE_MAXIMALE_MS);
}

// What each level asks of the player, measured on its fastest plan: the moves it teaches, used at
// least so often; none that only a later level teaches; and, from level 3 on, a wrong way that a player
// still on pace can take and not come back from.
struct Lecon {
  int niveau;
  std::vector<std::pair<Coup, int>> auMoins;
  std::vector<Coup> interdits;
  int pesenteurs;  // gravity directions stood on, at least
  int piegesEvites;
  bool impasse;
};

const std::vector<Coup> SAUTS_ET_CHUTES = {Coup::Saut, Coup::SautLong, Coup::Chute};

const Lecon LECONS[] = {
    {1,
     {{Coup::Roule, 2}, {Coup::Tour, 2}},
     {Coup::Montee, Coup::Bord, Coup::Saut, Coup::SautLong, Coup::Chute},
     1,
     0,
     false},
    {2, {{Coup::Montee, 2}}, SAUTS_ET_CHUTES, 1, 0, false},
    {3, {{Coup::Bord, 2}}, SAUTS_ET_CHUTES, 4, 0, true},
    {4, {{Coup::SautLong, 2}}, {Coup::Chute}, 1, 0, true},
    {5, {{Coup::Chute, 2}}, {}, 1, 2, true},
    {6,
     {{Coup::Roule, 1},
      {Coup::Montee, 1},
      {Coup::Bord, 1},
      {Coup::Saut, 1},
      {Coup::SautLong, 1},
      {Coup::Tour, 1},
      {Coup::Chute, 1}},
     {},
     1,
     1,
     true},
};

// Fastest plans, milliseconds: short on level 1, between these on level 6.
const int PREMIER_NIVEAU_MS = 5000;
const int DERNIER_NIVEAU_MIN_MS = 12000;
const int DERNIER_NIVEAU_MAX_MS = 18000;

class LeconTest : public ::testing::TestWithParam<Lecon> {};

TEST_P(LeconTest, LePlanLePlusRapideUtiliseCeQueLeNiveauEnseigneEtRienDePlusTard) {
  const Lecon& lecon = GetParam();
  NiveauLu niveau;
  ASSERT_TRUE(LireFichierNiveau(FichierNiveauLivre(lecon.niveau), &niveau));
  const Regles regles(niveau.grille);
  const Recherche recherche = Chercher(regles, *regles.EtatInitial(), {}, Etendue::CompteARebours);
  ASSERT_TRUE(recherche.trouve);
  const BilanDuPlan bilan = Bilan(regles, recherche.plan);
  for (const auto& [coup, nombre] : lecon.auMoins) EXPECT_GE(bilan.Nombre(coup), nombre) << NomCoup(coup);
  for (Coup coup : lecon.interdits) EXPECT_EQ(bilan.Nombre(coup), 0) << NomCoup(coup);
  EXPECT_GE(bilan.NombreDePesenteurs(), lecon.pesenteurs);
  EXPECT_GE(bilan.piegesEvites, lecon.piegesEvites);
  if (lecon.impasse) {
    EXPECT_GE(recherche.impassesEnChemin, 1u);
  }
  if (lecon.niveau == 1) {
    EXPECT_LE(recherche.plan.dureeMs, PREMIER_NIVEAU_MS);
  }
  if (lecon.niveau == 6) {
    EXPECT_GE(recherche.plan.dureeMs, DERNIER_NIVEAU_MIN_MS);
    EXPECT_LE(recherche.plan.dureeMs, DERNIER_NIVEAU_MAX_MS);
  }
}

INSTANTIATE_TEST_SUITE_P(Livres, LeconTest, ::testing::ValuesIn(LECONS),
                         [](const ::testing::TestParamInfo<Lecon>& info) {
                           return "Niveau" + std::to_string(info.param.niveau);
                         });

INSTANTIATE_TEST_SUITE_P(Livres, NiveauLivre, ::testing::Range(1, static_cast<int>(NOMBRE_NIVEAUX) + 1),
                         [](const ::testing::TestParamInfo<int>& info) {
                           return "Niveau" + std::to_string(info.param);
                         });

}  // namespace
