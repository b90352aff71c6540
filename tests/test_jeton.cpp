// The diamond: bob around its floor offset, placement along gravity and spin about the world z axis.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "contexte_gl.h"
#include "dossier_de_jeu.h"
#include "entetes_gl.h"
#include "horloge.h"
#include "jeton.h"
#include "objets_capture.h"
#include "objets_md2.h"
#include "sdlglutils.h"

using namespace objets;

namespace {

TEST(Diamant, EtatDeDepart) {
  DossierDeJeu dossier;
  Diamant diamant;
  EXPECT_TRUE(diamant.EstActive());
  // The offset is not in m_flottement yet: it stays at 0 until the first Maj, and Maj(0) already
  // brings it to -0.18.
  EXPECT_FLOAT_EQ(diamant.m_flottement, 0.0f);
  EXPECT_FLOAT_EQ(diamant.m_decalage, -0.18f);
  EXPECT_TRUE(Proche(*diamant.m_position, Vecteur3D(0, 0, 0), 0));
  EXPECT_FLOAT_EQ(diamant.m_modele.m_echelle, 0.1f);
  EXPECT_FALSE(diamant.m_modele.EstFrame(1));
  diamant.Inactive();
  EXPECT_FALSE(diamant.EstActive());
  diamant.Active();
  EXPECT_TRUE(diamant.EstActive());
}

TEST(Diamant, FlottementAutourDuDecalage) {
  DossierDeJeu dossier;
  Diamant diamant;
  // The values follow -0.18 + 0.01 * sin(temps / 100): 157 and 471 ms sit beside the crest and the
  // trough, and 1000 ms gives sin(10) = -0.54402, so -0.18 - 0.0054402 = -0.1854402.
  const struct {
    Uint32 temps;
    float flottement;
  } cas[] = {{0, -0.18f}, {157, -0.17f}, {471, -0.19f}, {1000, -0.1854402f}};
  for (const auto& c : cas) {
    diamant.Maj(c.temps);
    EXPECT_NEAR(diamant.m_flottement, c.flottement, 1e-6) << "at " << c.temps << " ms";
  }
}

// Where the diamond's model is drawn: its cell, gravity and the tick count that sets the spin.
struct PlacementDiamant {
  Vecteur3D position;
  Vecteur3D pesenteur;
  Uint32 ticks;
  Vecteur3D origine;  // where the model's origin lands
  double rotation;    // degrees about the world z axis
};

class DiamantDessine : public ContexteGL {
 protected:
  // Runs even when an assertion ends a test early, so the simulated tick count does not reach the
  // next test.
  void TearDown() override {
    LibererTextures();
    TicksReels();
  }
};

TEST_F(DiamantDessine, PlaceEtTourneAutourDeZ) {
  DossierDeJeu dossier;
  const ModeleTestMD2 source = PetitModele();
  dossier.Ecrire("data/modeles/bonus/diams.md2", source.Octets());
  // The spin is a tenth of a degree a millisecond, modulo 360: 3645 ms is 364.5 degrees, hence
  // 4.5. The origin is the position moved 0.18 along gravity, so 101 becomes 100.82 when gravity
  // points down.
  const PlacementDiamant cas[] = {
      {Vecteur3D(100, 100, 101), Vecteur3D(0, 0, -1), 0, Vecteur3D(100, 100, 100.82f), 0.0},
      {Vecteur3D(100, 100, 101), Vecteur3D(0, 0, -1), 900, Vecteur3D(100, 100, 100.82f), 90.0},
      {Vecteur3D(100, 100, 101), Vecteur3D(0, 0, -1), 3600, Vecteur3D(100, 100, 100.82f), 0.0},
      {Vecteur3D(100, 100, 101), Vecteur3D(0, 0, -1), 3645, Vecteur3D(100, 100, 100.82f), 4.5},
      // Another gravity shifts the diamond toward its own floor but it still turns about world z.
      {Vecteur3D(100, 100, 101), Vecteur3D(1, 0, 0), 900, Vecteur3D(100.18f, 100, 101), 90.0},
  };
  // Source vertex of each captured corner: two triangles, 2 1 0 and 0 3 2, over four vertices.
  const int ordre[] = {2, 1, 0, 0, 3, 2};
  for (const PlacementDiamant& c : cas) {
    Diamant diamant;
    diamant.SetPosition(&c.position);
    diamant.SetPesenteur(&c.pesenteur);
    // Time 0 holds the bob at exactly -0.18, so the origin does not depend on the ticks; the spin
    // reads the simulated ticks instead.
    diamant.Maj(0);
    SimulerTicks(c.ticks);
    const std::vector<SommetCapture> sommets =
        SommetsDe(CapturerGL(CadreObjet({c.position, 8.0f}), [&] { diamant.Affiche(); }));
    ASSERT_EQ(sommets.size(), 6u);
    for (int i = 0; i < 6; ++i) {
      // The corner turns about the model's own origin and is moved afterwards; the other order
      // would swing it around the world's.
      const Vecteur3D attendu = Plus(c.origine, Tourne(source.Position(1, ordre[i], 0.1f), 2, c.rotation));
      EXPECT_TRUE(Proche(sommets[i].position, attendu, 5e-5f)) << "at " << c.ticks << " ms, corner " << i;
    }
  }
}

TEST_F(DiamantDessine, SansModeleRienNEstDessine) {
  DossierDeJeu dossier;
  Diamant diamant;
  const Vecteur3D position(0, 0, 0), pesenteur(0, 0, -1);
  diamant.SetPosition(&position);
  diamant.SetPesenteur(&pesenteur);
  diamant.Maj(0);
  // Drawn once for the pixels and once under capture, as vertices out of view would light no
  // pixel.
  diamant.Affiche();
  EXPECT_EQ(PixelsAllumes(), 0);
  EXPECT_TRUE(SommetsDe(CapturerGL(CadreObjet({position, 2.0f}), [&] { diamant.Affiche(); })).empty());
}

}  // namespace
