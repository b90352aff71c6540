// The key: construction, spin and bob over time, collection flag, shadow and model placement per gravity.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "cle.h"
#include "contexte_gl.h"
#include "dossier_de_jeu.h"
#include "entetes_gl.h"
#include "horloge.h"
#include "images_test.h"
#include "objets_capture.h"
#include "objets_md2.h"
#include "sdlglutils.h"

using namespace objets;

namespace {

const Vecteur3D CENTRE_CLE(110, 100, 101);

TEST(Cle, EtatDeDepartSansFichiers) {
  DossierDeJeu dossier;
  Cle cle;
  EXPECT_TRUE(cle.EstActive());
  EXPECT_TRUE(Proche(*cle.m_position, Vecteur3D(0, 0, 0), 0));
  EXPECT_TRUE(Proche(*cle.m_pesenteur, Vecteur3D(0, 0, 0), 0));
  EXPECT_FLOAT_EQ(cle.m_vitesseRotation, 200.0f);
  EXPECT_FLOAT_EQ(cle.m_flottement, 0.0f);
  EXPECT_FLOAT_EQ(cle.m_decalage, 0.14f);
  EXPECT_FLOAT_EQ(cle.m_tailleOmbre, 0.3f);
  EXPECT_EQ(cle.m_textureOmbre, 0u);
  EXPECT_FLOAT_EQ(cle.m_orientation->GetW(), 1.0f);
  EXPECT_FLOAT_EQ(cle.m_orientation->GetZ(), 0.0f);
  EXPECT_EQ(cle.m_tempsPrecedent, 0u);
  EXPECT_EQ(cle.m_duree, 0u);
  EXPECT_FLOAT_EQ(cle.m_modele.m_echelle, 0.03f);
  EXPECT_FALSE(cle.m_modele.EstFrame(1));
}

TEST(Cle, PositionEtPesenteurCopiees) {
  DossierDeJeu dossier;
  Cle cle;
  Vecteur3D position(110, 100, 101);
  Vecteur3D pesenteur(1, 0, 0);
  cle.SetPosition(&position);
  cle.SetPesenteur(&pesenteur);
  position.Set(0, 0, 0);
  pesenteur.Set(0, 0, 0);
  EXPECT_EQ(cle.GetPosition(), cle.m_position);
  EXPECT_TRUE(Proche(*cle.GetPosition(), Vecteur3D(110, 100, 101), 0));
  EXPECT_TRUE(Proche(*cle.m_pesenteur, Vecteur3D(1, 0, 0), 0));
}

TEST(Cle, RamasseePuisRendue) {
  DossierDeJeu dossier;
  Cle cle;
  cle.SetPosition(&CENTRE_CLE);
  cle.Maj(300);
  const float flottement = cle.m_flottement;
  cle.Inactive();
  EXPECT_FALSE(cle.EstActive());
  EXPECT_TRUE(Proche(*cle.GetPosition(), CENTRE_CLE, 0));
  EXPECT_FLOAT_EQ(cle.m_flottement, flottement);
  EXPECT_EQ(cle.m_tempsPrecedent, 300u);
  cle.Active();
  EXPECT_TRUE(cle.EstActive());
}

// Successive updates and the spin they must give: the step of the last one and the whole turn so far.
struct PasRotation {
  Uint32 temps;
  Uint32 duree;        // milliseconds
  double pas;          // degrees about z
  double orientation;  // degrees about z, accumulated
};

TEST(Cle, RotationParMaj) {
  DossierDeJeu dossier;
  Cle cle;
  const PasRotation pas[] = {
      {50, 50, 10.0, 10.0},  // the first update counts from 0
      {950, 900, 180.0, 190.0},
      {950, 0, 0.0, 190.0},  // same millisecond: no turn
      {1130, 180, 36.0, 226.0},
  };
  for (const PasRotation& p : pas) {
    cle.Maj(p.temps);
    const std::string quoi = "at " + std::to_string(p.temps) + " ms";
    EXPECT_EQ(cle.m_duree, p.duree) << quoi;
    EXPECT_EQ(cle.m_temps, p.temps) << quoi;
    EXPECT_EQ(cle.m_tempsPrecedent, p.temps) << quoi;
    // Rotations about z only: w = cos(a / 2), z = sin(a / 2).
    EXPECT_NEAR(cle.m_pasRotation->GetW(), std::cos(p.pas * M_PI / 360.0), 1e-5) << quoi;
    EXPECT_NEAR(cle.m_pasRotation->GetZ(), std::sin(p.pas * M_PI / 360.0), 1e-5) << quoi;
    EXPECT_NEAR(cle.m_orientation->GetW(), std::cos(p.orientation * M_PI / 360.0), 1e-5) << quoi;
    EXPECT_NEAR(cle.m_orientation->GetZ(), std::sin(p.orientation * M_PI / 360.0), 1e-5) << quoi;
    EXPECT_NEAR(cle.m_orientation->GetX(), 0.0f, 1e-6) << quoi;
    EXPECT_NEAR(cle.m_orientation->GetY(), 0.0f, 1e-6) << quoi;
  }
}

TEST(Cle, FlottementSelonLeTempsAbsolu) {
  DossierDeJeu dossier;
  Cle cle;
  const struct {
    Uint32 temps;
    float flottement;
  } cas[] = {{0, 0.0f}, {157, 0.0099999683f}, {314, 0.0000159265f}, {471, -0.0099999f}, {1000, -0.0054402f}};
  for (const auto& c : cas) {
    cle.Maj(c.temps);
    EXPECT_NEAR(cle.m_flottement, c.flottement, 1e-6) << "at " << c.temps << " ms";
  }
}

class CleDessinee : public ContexteGL {
 protected:
  void TearDown() override { LibererTextures(); }

  // Places the key on CENTRE_CLE with the given gravity.
  void Poser(Cle& cle, const Vecteur3D& pesenteur) {
    cle.SetPosition(&CENTRE_CLE);
    cle.SetPesenteur(&pesenteur);
  }
  std::vector<PolygoneCapture> Capturer(Cle& cle) {
    return CapturerGL(CadreObjet({CENTRE_CLE, 4.0f}), [&] { cle.Affiche(); }).polygones;
  }
};

// The shadow's corners as the key draws them, relative to the cell centre: the gravity axis at 0.49.
struct OmbreAttendue {
  Vecteur3D pesenteur;
  Vecteur3D coins[4];
};

const float S = 0.3f, D = 0.49f;
const OmbreAttendue OMBRES[] = {
    {Vecteur3D(0, 0, -1), {Vecteur3D(-S, S, -D), Vecteur3D(-S, -S, -D), Vecteur3D(S, -S, -D), Vecteur3D(S, S, -D)}},
    {Vecteur3D(0, 0, 1), {Vecteur3D(-S, S, D), Vecteur3D(S, S, D), Vecteur3D(S, -S, D), Vecteur3D(-S, -S, D)}},
    {Vecteur3D(-1, 0, 0), {Vecteur3D(-D, -S, -S), Vecteur3D(-D, S, -S), Vecteur3D(-D, S, S), Vecteur3D(-D, -S, S)}},
    {Vecteur3D(1, 0, 0), {Vecteur3D(D, -S, -S), Vecteur3D(D, -S, S), Vecteur3D(D, S, S), Vecteur3D(D, S, -S)}},
    {Vecteur3D(0, -1, 0), {Vecteur3D(-S, -D, -S), Vecteur3D(-S, -D, S), Vecteur3D(S, -D, S), Vecteur3D(S, -D, -S)}},
    {Vecteur3D(0, 1, 0), {Vecteur3D(-S, D, -S), Vecteur3D(S, D, -S), Vecteur3D(S, D, S), Vecteur3D(-S, D, S)}},
};
const float COORD_COINS[4][2] = {{0, 1}, {0, 0}, {1, 0}, {1, 1}};

TEST_F(CleDessinee, ChargeSonModeleEtSonOmbre) {
  DossierDeJeu dossier;
  dossier.Ecrire("data/modeles/cle.md2", PetitModele().Octets());
  ASSERT_TRUE(EcrirePng(dossier.Ecrire("data/textures/ombre/ombre.png", ""), ImageRayee(8, 8, 128)));
  Cle cle;
  EXPECT_TRUE(cle.m_modele.EstFrame(1));
  EXPECT_EQ(cle.m_modele.m_entete.nbFrames, 3);
  EXPECT_NE(cle.m_textureOmbre, 0u);
  EXPECT_TRUE(glIsTexture(cle.m_textureOmbre));
}

TEST_F(CleDessinee, OmbreSurLeSolSelonLaPesenteur) {
  DossierDeJeu dossier;
  Cle cle;
  for (const OmbreAttendue& ombre : OMBRES) {
    Poser(cle, ombre.pesenteur);
    cle.Maj(157);  // lifted by about 0.01: the shadow must not follow
    const std::vector<PolygoneCapture> polygones = Capturer(cle);
    ASSERT_FALSE(polygones.empty());
    bool coinVu[4] = {false, false, false, false};
    for (const PolygoneCapture& p : polygones) {
      const Vecteur3D face = NormaleDeFace(p);
      const Vecteur3D& g = ombre.pesenteur;
      // Wound to face the side opposite to gravity.
      EXPECT_LT(face.x * g.x + face.y * g.y + face.z * g.z, 0.0f);
      for (const SommetCapture& s : p) {
        int coin = -1;
        for (int k = 0; k < 4; ++k) {
          if (Proche(s.position, Plus(CENTRE_CLE, ombre.coins[k]), 2e-5f)) coin = k;
        }
        ASSERT_GE(coin, 0) << "a vertex off the shadow's corners, gravity " << g.x << " " << g.y << " " << g.z;
        coinVu[coin] = true;
        EXPECT_FLOAT_EQ(s.texture[0], COORD_COINS[coin][0]);
        EXPECT_FLOAT_EQ(s.texture[1], COORD_COINS[coin][1]);
        EXPECT_NEAR(s.couleur[3], 0.3f, 1e-3);
      }
    }
    for (bool vu : coinVu) EXPECT_TRUE(vu);
  }
}

TEST_F(CleDessinee, PesenteurHorsAxesSansOmbre) {
  DossierDeJeu dossier;
  Cle cle;
  const Vecteur3D pesenteurs[] = {Vecteur3D(0, 0, 0), Vecteur3D(1, 0, 1), Vecteur3D(0, 0.5f, -1)};
  for (const Vecteur3D& g : pesenteurs) {
    Poser(cle, g);
    EXPECT_TRUE(Capturer(cle).empty()) << g.x << " " << g.y << " " << g.z;
  }
}

// The model's vertices drawn after the shadow quad, in the key's frame: turned to gravity, shifted 0.14
// toward the floor, spun by the orientation.
TEST_F(CleDessinee, ModeleTourneVersLaPesenteur) {
  DossierDeJeu dossier;
  const ModeleTestMD2 source = PetitModele();
  dossier.Ecrire("data/modeles/cle.md2", source.Octets());
  const int ordre[] = {2, 1, 0, 0, 3, 2};  // the model's corners as AfficheFrame draws them
  for (const Uint32 temps : {0u, 450u}) {
    for (const PesenteurEtBase& base : PESENTEURS_ET_BASES) {
      Cle cleNeuve;
      ASSERT_TRUE(cleNeuve.m_modele.EstFrame(1));
      Poser(cleNeuve, base.pesenteur);
      cleNeuve.Maj(temps);  // the first update spins by the whole time: 450 ms is a quarter turn
      const double spin = temps * 0.2;
      const std::vector<SommetCapture> sommets =
          SommetsDe(CapturerGL(CadreObjet({CENTRE_CLE, 4.0f}), [&] { cleNeuve.Affiche(); }));
      ASSERT_EQ(sommets.size(), 6u + 6u) << base.nom;
      const Vecteur3D origine = Plus(CENTRE_CLE, Fois(base.pesenteur, -cleNeuve.m_flottement));
      for (int i = 0; i < 6; ++i) {
        const Vecteur3D local = Plus(Vecteur3D(0, 0, -0.14f), Tourne(source.Position(1, ordre[i], 0.03f), 2, spin));
        EXPECT_TRUE(Proche(sommets[6 + i].position, Plus(origine, DansBase(base, local)), 3e-5f))
            << base.nom << " at " << temps << " ms, corner " << i;
      }
    }
  }
}

TEST_F(CleDessinee, OmbreTranslucideVisibleDuDessus) {
  DossierDeJeu dossier;
  Cle cle;
  const Vecteur3D origine(0, 0, 0);
  cle.SetPosition(&origine);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  const Vecteur3D dessous(0, 0, -1);
  cle.SetPesenteur(&dessous);
  cle.Affiche();
  // The eye looks down -z: a floor below the key faces it, drawn at 30% over black.
  const Pixel centre = LirePixel(64, 64);
  EXPECT_NEAR(centre.r, 77, 2);
  EXPECT_NEAR(centre.g, 77, 2);
  EXPECT_FALSE(glIsEnabled(GL_BLEND));
  // A floor above the key turns its back to the same eye: culled.
  glClear(GL_COLOR_BUFFER_BIT);
  const Vecteur3D dessus(0, 0, 1);
  cle.SetPesenteur(&dessus);
  cle.Affiche();
  EXPECT_EQ(PixelsAllumes(), 0);
}

TEST_F(CleDessinee, SansModeleSeuleLOmbre) {
  DossierDeJeu dossier;
  Cle cle;
  Poser(cle, Vecteur3D(0, 0, -1));
  GLint pileAvant = 0, pileApres = 0;
  glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &pileAvant);
  const std::vector<SommetCapture> sommets =
      SommetsDe(CapturerGL(CadreObjet({CENTRE_CLE, 4.0f}), [&] { cle.Affiche(); }));
  glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &pileApres);
  EXPECT_EQ(sommets.size(), 6u);  // one quad, as two triangles
  EXPECT_EQ(pileApres, pileAvant);
}

}  // namespace
