// The sparks of a pickup: lifetime, growth, rise and fade over time, and the four spinning additive stars.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "contexte_gl.h"
#include "dossier_de_jeu.h"
#include "entetes_gl.h"
#include "etincelles.h"
#include "horloge.h"
#include "objets_capture.h"
#include "sdlglutils.h"

using namespace objets;

namespace {

const Vecteur3D BALLON(103, 100, 101);

TEST(Etincelles, EteintesALaConstruction) {
  DossierDeJeu dossier;
  Etincelles etincelles;
  EXPECT_FALSE(etincelles.m_actif);
  EXPECT_FLOAT_EQ(etincelles.m_taille, 0.0f);
  EXPECT_FLOAT_EQ(etincelles.m_decalage, -0.1f);
  EXPECT_FLOAT_EQ(etincelles.m_alpha, 0.6f);
  EXPECT_EQ(etincelles.m_duree, 0u);
  EXPECT_EQ(etincelles.m_ecoule, 0u);
  EXPECT_EQ(etincelles.m_debut, 0u);
  EXPECT_FLOAT_EQ(etincelles.m_orientation->GetW(), 1.0f);
}

TEST(Etincelles, MajAvantToutAllumageResteAuRepos) {
  DossierDeJeu dossier;
  Etincelles etincelles;
  const Vecteur3D bas(0, 0, -1);
  etincelles.SetPosition(&BALLON);
  etincelles.Maj(5000, &bas);
  EXPECT_FALSE(etincelles.m_actif);
  EXPECT_TRUE(Proche(*etincelles.m_position, BALLON, 0));
  EXPECT_FLOAT_EQ(etincelles.m_taille, 0.0f);
  EXPECT_TRUE(std::isfinite(etincelles.m_alpha));
}

TEST(Etincelles, A250msMoitieDeLaCourse) {
  DossierDeJeu dossier;
  for (const PesenteurEtBase& base : PESENTEURS_ET_BASES) {
    Etincelles etincelles;
    etincelles.Allume(&BALLON, &base.pesenteur, 1000);
    EXPECT_TRUE(etincelles.m_actif);
    EXPECT_EQ(etincelles.m_duree, 500u);
    EXPECT_EQ(etincelles.m_debut, 1000u);
    EXPECT_TRUE(Proche(*etincelles.m_pesenteur, base.pesenteur, 0));
    etincelles.SetPosition(&BALLON);
    etincelles.Maj(1250, &base.pesenteur);
    EXPECT_EQ(etincelles.m_ecoule, 250u);
    EXPECT_NEAR(etincelles.m_taille, 0.06f, 1e-6) << base.nom;
    EXPECT_NEAR(etincelles.m_alpha, 0.5f, 1e-6) << base.nom;
    // Raised against gravity.
    EXPECT_TRUE(Proche(*etincelles.m_position, Plus(BALLON, Fois(base.pesenteur, -0.06f)), 2e-5f)) << base.nom;
  }
}

TEST(Etincelles, DureeDeVieEtRallumage) {
  DossierDeJeu dossier;
  const Vecteur3D bas(0, 0, -1);
  const struct {
    Uint32 allumages[2];  // 0 = none
    Uint32 maj;
    bool actives;
  } cas[] = {
      {{1000, 0}, 1500, true},                                 // 500 ms exactly: still showing
      {{1000, 0}, 1501, false},   {{1000, 1100}, 1550, true},  // the second pickup restarts the effect
      {{1000, 1100}, 1600, true}, {{1000, 1100}, 1601, false},
  };
  for (const auto& c : cas) {
    Etincelles etincelles;
    for (Uint32 allumage : c.allumages) {
      if (allumage != 0) etincelles.Allume(&BALLON, &bas, allumage);
    }
    etincelles.SetPosition(&BALLON);
    etincelles.Maj(c.maj, &bas);
    EXPECT_EQ(etincelles.m_actif, c.actives)
        << "lit at " << c.allumages[0] << ", " << c.allumages[1] << ", seen at " << c.maj;
  }
}

class EtincellesDessinees : public ContexteGL {
 protected:
  void TearDown() override {
    LibererTextures();
    TicksReels();
  }
  // Lit on the ball with gravity -z at 1000 ms, seen 250 ms later: half side 0.06.
  void AllumerA250ms(Etincelles& etincelles) {
    const Vecteur3D bas(0, 0, -1);
    etincelles.Allume(&BALLON, &bas, 1000);
    etincelles.SetPosition(&BALLON);
    etincelles.Maj(1250, &bas);
  }
  DossierDeJeu m_dossier;
};

const Vecteur3D CENTRES_ETOILES[4] = {Vecteur3D(-0.02f, -1.11f, 0), Vecteur3D(0.02f, -1.12f, 0),
                                      Vecteur3D(0, -1.13f, 0.02f), Vecteur3D(0, -1.14f, -0.02f)};

// How the stars must be turned about their centre C: by the inverse of the camera, then the spin about y.
struct TourEtincelles {
  const char* nom;
  float cameraAutourDeZ;  // degrees
  Uint32 ticks;           // 200 degrees per second about y
};

TEST_F(EtincellesDessinees, QuatreEtoilesTourneesFaceALOeil) {
  const TourEtincelles tours[] = {
      {"Immobiles", 0, 0}, {"QuartDeTour", 0, 450}, {"TourComplet", 0, 1800}, {"Camera", 90, 0}, {"LesDeux", 90, 450}};
  for (const TourEtincelles& tour : tours) {
    Etincelles etincelles;
    AllumerA250ms(etincelles);
    Quaternion camera;
    camera.EulerToQuat(0, 0, tour.cameraAutourDeZ);
    etincelles.SetQuaternion(&camera);
    SimulerTicks(tour.ticks);
    // The turning point: 0.1 along the lit gravity from the raised position.
    const Vecteur3D c = Plus(*etincelles.m_position, Vecteur3D(0, 0, -0.1f));
    const std::vector<PolygoneCapture> polygones =
        CapturerGL(CadreObjet({c, 2.0f}), [&] { etincelles.Affiche(); }).polygones;
    ASSERT_EQ(polygones.size(), 8u) << tour.nom;
    for (int etoile = 0; etoile < 4; ++etoile) {
      std::vector<SommetCapture> quad = polygones[2 * etoile];
      quad.insert(quad.end(), polygones[2 * etoile + 1].begin(), polygones[2 * etoile + 1].end());
      const auto tourne = [&](const Vecteur3D& v) {
        return Tourne(Tourne(v, 1, tour.ticks / 5.0), 2, -tour.cameraAutourDeZ);
      };
      EXPECT_TRUE(Proche(Centre(quad), Plus(c, tourne(CENTRES_ETOILES[etoile])), 2e-5f))
          << tour.nom << ", star " << etoile;
      for (const SommetCapture& s : quad) {
        // Corners at (+-0.06, 0, +-0.06) from the star's centre before turning, texture (0 or 1, 0 or 1).
        const float cx = s.texture[0] * 0.12f - 0.06f, cz = s.texture[1] * 0.12f - 0.06f;
        const Vecteur3D coin = Plus(c, tourne(Plus(CENTRES_ETOILES[etoile], Vecteur3D(cx, 0, cz))));
        EXPECT_TRUE(Proche(s.position, coin, 2e-5f)) << tour.nom << ", star " << etoile;
        EXPECT_NEAR(s.couleur[3], 0.5f, 1e-6);
      }
    }
  }
}

TEST_F(EtincellesDessinees, EteintesRienNEstDessine) {
  Etincelles etincelles;
  const Vecteur3D bas(0, 0, -1);
  EXPECT_TRUE(SommetsDe(CapturerGL(CadreObjet({BALLON, 2.0f}), [&] { etincelles.Affiche(); })).empty());
  etincelles.Allume(&BALLON, &bas, 1000);
  etincelles.SetPosition(&BALLON);
  etincelles.Maj(1501, &bas);
  EXPECT_TRUE(SommetsDe(CapturerGL(CadreObjet({BALLON, 2.0f}), [&] { etincelles.Affiche(); })).empty());
}

TEST_F(EtincellesDessinees, MelangeAdditif) {
  Etincelles etincelles;
  const Vecteur3D origine(0, 0, 0), bas(0, 0, -1);
  etincelles.Allume(&origine, &bas, 1000);
  etincelles.SetPosition(&origine);
  etincelles.Maj(1450, &bas);  // alpha 0.1, half side 0.108
  // A camera whose inverse is a quarter turn about x brings the stars from -y to -z, facing the eye;
  // halved so that 1.1 away stays inside the view.
  Quaternion camera;
  camera.EulerToQuat(-90, 0, 0);
  etincelles.SetQuaternion(&camera);
  SimulerTicks(0);
  glScalef(0.5f, 0.5f, 0.5f);
  glClearColor(0.25f, 0.0f, 0.0f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT);
  glEnable(GL_LIGHTING);
  etincelles.Affiche();
  // Where the four stars overlap, each adds a tenth of white to the dark red background.
  const Pixel p = LirePixel(64, 64);
  EXPECT_NEAR(p.r, 64 + 102, 3);
  EXPECT_NEAR(p.g, 102, 3);
  glDisable(GL_LIGHTING);
}

}  // namespace
