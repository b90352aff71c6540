// The spike trap: update timing, the rise and fall of the spikes, the frames blended, and its turn to gravity.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "contexte_gl.h"
#include "dossier_de_jeu.h"
#include "entetes_gl.h"
#include "objets_capture.h"
#include "objets_md2.h"
#include "piege.h"
#include "sdlglutils.h"

using namespace objets;

namespace {

const Vecteur3D CENTRE_PIEGE(104, 100, 101);

TEST(Piege, EtatDeDepart) {
  DossierDeJeu dossier;
  Piege piege;
  EXPECT_FLOAT_EQ(piege.m_progression, 0.0f);
  EXPECT_EQ(piege.m_sens, 1);
  EXPECT_FLOAT_EQ(piege.m_decalage, -0.5f);
  EXPECT_EQ(piege.m_tempsPrecedent, 0u);
  EXPECT_EQ(piege.m_duree, 0u);
  EXPECT_FLOAT_EQ(piege.m_modele.m_echelle, 0.1f);
  EXPECT_FALSE(piege.m_modele.EstFrame(0));
}

TEST(Piege, PositionEtPesenteurCopiees) {
  DossierDeJeu dossier;
  Piege piege;
  Vecteur3D position = CENTRE_PIEGE, pesenteur(0, -1, 0);
  piege.SetPosition(&position);
  piege.SetPesenteur(&pesenteur);
  position.Set(0, 0, 0);
  pesenteur.Set(0, 0, 0);
  EXPECT_EQ(piege.GetPosition(), piege.m_position);
  EXPECT_EQ(piege.GetPesenteur(), piege.m_pesenteur);
  EXPECT_TRUE(Proche(*piege.GetPosition(), CENTRE_PIEGE, 0));
  EXPECT_TRUE(Proche(*piege.GetPesenteur(), Vecteur3D(0, -1, 0), 0));
}

TEST(Piege, MajMesureLeTempsEntreDeuxMisesAJour) {
  DossierDeJeu dossier;
  Piege piege;
  const struct { Uint32 temps, duree; } cas[] = {{3000, 3000}, {3016, 16}, {3016, 0}, {4000, 984}};
  for (const auto& c : cas) {
    piege.Maj(c.temps);
    EXPECT_EQ(piege.m_duree, c.duree) << "at " << c.temps << " ms";
    EXPECT_EQ(piege.m_tempsPrecedent, c.temps);
  }
}

// One step of the spikes: the state before, the duration of the last update, the state after.
struct PasPointes {
  float progression;
  int sens;
  Uint32 duree;  // milliseconds
  float progressionApres;
  int sensApres;
};

const PasPointes PAS_POINTES[] = {
    {95, 1, 200, 100, -1},  // overshoots the top: held at 100, turns back
    {3, -1, 100, 0, 1},     // overshoots the bottom: held at 0, turns back
    {50, 1, 0, 50, 1},      // two updates in the same millisecond: no move
    {50, -1, 20, 49, -1},
    {50, 1, 16, 50.8f, 1},  // one frame at 60 Hz moves the spikes, not nothing
    {10, 1, 4000000000u, 100, -1},
    {100, -1, 2000, 0, -1},  // 2 s from top to bottom; exactly 0 turns back at the next step
};

class PiegeDessine : public ContexteGL {
 protected:
  void TearDown() override { LibererTextures(); }
};

TEST_F(PiegeDessine, ProgressionDesPointes) {
  DossierDeJeu dossier;
  for (const PasPointes& p : PAS_POINTES) {
    Piege piege;
    piege.m_progression = p.progression;
    piege.m_sens = p.sens;
    piege.m_duree = p.duree;
    piege.Affiche();
    EXPECT_NEAR(piege.m_progression, p.progressionApres, 1e-4) << p.progression << " by " << p.duree << " ms";
    EXPECT_EQ(piege.m_sens, p.sensApres) << p.progression << " by " << p.duree << " ms";
  }
}

class PiegeAvecModele : public PiegeDessine {
 protected:
  void SetUp() override {
    PiegeDessine::SetUp();
    m_dossier.Ecrire("data/modeles/piege_anim.md2", m_source.Octets());
  }
  // The model's vertices in the order AfficheInterpol draws them.
  static constexpr int ORDRE[6] = {0, 1, 2, 2, 3, 0};
  DossierDeJeu m_dossier;
  const ModeleTestMD2 m_source = PetitModele();
};

TEST_F(PiegeAvecModele, FramesMelangeesSelonLaProgression) {
  const Vecteur3D bas(0, 0, -1);
  const struct {
    float progression;
    int sens;
    Uint32 duree;
    float melange;  // 0 = frame 0, 1 = frame 1
  } cas[] = {{95, 1, 200, 1.0f}, {3, -1, 100, 0.0f}, {40, 1, 200, 0.5f}};
  for (const auto& c : cas) {
    Piege piege;
    ASSERT_TRUE(piege.m_modele.EstFrame(1));
    piege.SetPosition(&CENTRE_PIEGE);
    piege.SetPesenteur(&bas);
    piege.m_progression = c.progression;
    piege.m_sens = c.sens;
    piege.m_duree = c.duree;
    const std::vector<SommetCapture> sommets =
        SommetsDe(CapturerGL(CadreObjet({CENTRE_PIEGE, 8.0f}), [&] { piege.Affiche(); }));
    ASSERT_EQ(sommets.size(), 6u);
    for (int i = 0; i < 6; ++i) {
      const Vecteur3D a = m_source.Position(0, ORDRE[i], 0.1f), b = m_source.Position(1, ORDRE[i], 0.1f);
      const Vecteur3D melange = Plus(a, Fois(Plus(b, Fois(a, -1)), c.melange));
      EXPECT_TRUE(Proche(sommets[i].position, Plus(Vecteur3D(104, 100, 100.5f), melange), 5e-5f))
          << "blend " << c.melange << ", corner " << i;
    }
  }
}

TEST_F(PiegeAvecModele, TourneVersLaPesenteurSurLeSol) {
  for (const PesenteurEtBase& base : PESENTEURS_ET_BASES) {
    Piege piege;
    piege.SetPosition(&CENTRE_PIEGE);
    piege.SetPesenteur(&base.pesenteur);
    const std::vector<SommetCapture> sommets =
        SommetsDe(CapturerGL(CadreObjet({CENTRE_PIEGE, 8.0f}), [&] { piege.Affiche(); }));
    ASSERT_EQ(sommets.size(), 6u) << base.nom;
    // Half a cell along gravity: the floor face of the cell.
    const Vecteur3D sol = Plus(CENTRE_PIEGE, Fois(base.pesenteur, 0.5f));
    for (int i = 0; i < 6; ++i) {
      const Vecteur3D attendu = Plus(sol, DansBase(base, m_source.Position(0, ORDRE[i], 0.1f)));
      EXPECT_TRUE(Proche(sommets[i].position, attendu, 5e-5f)) << base.nom << ", corner " << i;
    }
  }
}

TEST_F(PiegeAvecModele, DessineDesDeuxCotes) {
  Piege piege;
  const Vecteur3D bas(0, 0, -1);
  piege.SetPosition(&CENTRE_PIEGE);
  piege.SetPesenteur(&bas);
  // Culling every face would hide the spikes if the trap did not switch it off.
  glEnable(GL_CULL_FACE);
  glCullFace(GL_FRONT_AND_BACK);
  EXPECT_EQ(SommetsDe(CapturerGL(CadreObjet({CENTRE_PIEGE, 8.0f}), [&] { piege.Affiche(); })).size(), 6u);
  glDisable(GL_CULL_FACE);
}

TEST_F(PiegeDessine, SansModeleRienNEstDessine) {
  DossierDeJeu dossier;
  Piege piege;
  const Vecteur3D origine(0, 0, 0), bas(0, 0, -1);
  piege.SetPosition(&origine);
  piege.SetPesenteur(&bas);
  piege.m_duree = 100;
  EXPECT_TRUE(SommetsDe(CapturerGL(CadreObjet({origine, 2.0f}), [&] { piege.Affiche(); })).empty());
  // The spikes still move: the trap's rule and its look do not depend on the model.
  EXPECT_FLOAT_EQ(piege.m_progression, 5.0f);
}

}  // namespace
