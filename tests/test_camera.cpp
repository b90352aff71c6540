// The camera: quarter turns over time, the fly-over machine, the tilt, the eye placement and the view matrix.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "camera.h"
#include "contexte_gl.h"
#include "entetes_gl.h"
#include "quaternion.h"
#include "vecteur3D.h"

namespace {

// The comparison is made component by component, so the sign counts: q and -q stand for the same
// rotation, yet one would be rejected for the other. The expected value has to be built with the
// sign the camera's own products give.
void AttendreQuaternion(const Quaternion* q, const Quaternion& attendu, float tolerance = 1e-6f) {
  EXPECT_NEAR(q->GetW(), attendu.GetW(), tolerance);
  EXPECT_NEAR(q->GetX(), attendu.GetX(), tolerance);
  EXPECT_NEAR(q->GetY(), attendu.GetY(), tolerance);
  EXPECT_NEAR(q->GetZ(), attendu.GetZ(), tolerance);
}

// The rotation of a degrees about X, then b about Y, then c about Z.
void AttendreEuler(const Quaternion* q, float a, float b, float c, float tolerance = 1e-6f) {
  Quaternion attendu;
  attendu.EulerToQuat(a, b, c);
  AttendreQuaternion(q, attendu, tolerance);
}

// Tick count at which the tests start, milliseconds.
const Uint32 DEBUT = 1000;

class CameraTest : public ::testing::Test {
 protected:
  // Tourne takes no time argument: a turn is dated by the last Maj, so one started right after
  // this call begins at DEBUT. Giving the camera its clock first lets the tests write elapsed
  // times as offsets from DEBUT.
  void SetUp() override { m_camera.Maj(DEBUT); }
  Camera m_camera;
};

TEST_F(CameraTest, ValeursDeDepart) {
  // This test needs a camera of its own, because the fixture's has already been through one Maj.
  const Camera c;
  EXPECT_FALSE(c.m_penchement);
  EXPECT_FALSE(c.m_penchee);
  EXPECT_FLOAT_EQ(c.m_recul, 2.45f);
  EXPECT_FLOAT_EQ(c.m_altitude, 0.3f);
  EXPECT_FLOAT_EQ(c.m_vitesseRotation, 0.3f);
  EXPECT_EQ(c.m_quatCamera->GetW(), 1.0f);
  EXPECT_EQ(c.m_quatCamera->GetX(), 0.0f);
  EXPECT_EQ(c.m_quatRotation->GetW(), 1.0f);
  for (float v : c.m_quatDepart) EXPECT_EQ(v, 0.0f);
  EXPECT_EQ(c.m_lacet, 0);
  EXPECT_EQ(c.m_tangage, 0);
  EXPECT_EQ(c.m_survol, 0);
  EXPECT_EQ(c.m_angleSurvol, 0.0f);
  EXPECT_EQ(c.m_eloignementSurvol, 0.0f);
  EXPECT_FALSE(c.EstEnRotation());
  EXPECT_EQ(c.EstEnSurvol(), 0);
  EXPECT_EQ(c.GetQuatCamera(), c.m_quatCamera);
  EXPECT_FLOAT_EQ(c.GetRecul(), 2.45f);
  EXPECT_FLOAT_EQ(c.GetAltitude(), 0.3f);
}

// ---- Quarter turns ----

struct CasTour {
  int psens;
  // Expected m_lacet and m_tangage. In each case one is -1 or 1 and the other 0, so 90 * (lacet +
  // tangage) gives the signed target and a plain product gives each Euler angle.
  int lacet;
  int tangage;
};

class TourCamera : public CameraTest, public ::testing::WithParamInterface<CasTour> {};

TEST_P(TourCamera, QuarantCinqDegresAMiCheminQuatreVingtDixExactementApresTroisCentsMs) {
  const CasTour& cas = GetParam();
  m_camera.Tourne(cas.psens, QUART_DE_TOUR_DEGRES);
  EXPECT_TRUE(m_camera.EstEnRotation());
  EXPECT_EQ(m_camera.m_lacet, cas.lacet);
  EXPECT_EQ(m_camera.m_tangage, cas.tangage);
  EXPECT_EQ(m_camera.m_debutRotation, DEBUT);
  // The target carries the sign of the turn: for TOURNE_GAUCHE it is 90 * (-1 + 0) = -90.
  EXPECT_EQ(m_camera.m_angleCible, 90.0f * (cas.lacet + cas.tangage));

  m_camera.Maj(DEBUT + 150);
  // 150 ms at 0.3 degree per millisecond make 45. m_angle counts up from 0 in both directions; the
  // sign comes from m_lacet or m_tangage, as the expected orientation on the next line shows.
  EXPECT_EQ(m_camera.m_angle, 45.0f);
  AttendreEuler(m_camera.GetQuatCamera(), 45.0f * cas.tangage, 0.0f, 45.0f * cas.lacet);

  m_camera.Maj(DEBUT + 300);
  EXPECT_EQ(m_camera.m_angle, 90.0f);
  // At exactly 300 ms the full 90 degrees are reached but the turn still counts as running. It
  // takes a later frame to end it, so code that waits for EstEnRotation to become false must let
  // one more Maj pass.
  EXPECT_TRUE(m_camera.EstEnRotation());

  m_camera.Maj(DEBUT + 301);
  // 301 ms would give 90.3 degrees; the angle is held at 90 so that successive quarter turns stay
  // square.
  EXPECT_EQ(m_camera.m_angle, 90.0f);
  EXPECT_FALSE(m_camera.EstEnRotation());
  AttendreEuler(m_camera.GetQuatCamera(), 90.0f * cas.tangage, 0.0f, 90.0f * cas.lacet);

  // Once it has ended, later frames leave the orientation where it is.
  const float w = m_camera.GetQuatCamera()->GetW();
  m_camera.Maj(DEBUT + 2000);
  // Exact equality is intended: a finished turn must not be applied again, not even by a rounding
  // error.
  EXPECT_EQ(m_camera.GetQuatCamera()->GetW(), w);
}

INSTANTIATE_TEST_SUITE_P(Sens, TourCamera,
                         ::testing::Values(CasTour{TOURNE_GAUCHE, -1, 0}, CasTour{TOURNE_DROITE, 1, 0},
                                           CasTour{TANGAGE_MONTEE, 0, -1}, CasTour{TANGAGE_DESCENTE, 0, 1}));

TEST_F(CameraTest, UnTourSAjouteALOrientationDejaAtteinte) {
  m_camera.Tourne(TOURNE_DROITE, QUART_DE_TOUR_DEGRES);
  // 400 ms is past the 300 ms a quarter turn needs, so this single frame both completes and ends
  // it. The next turn is then dated DEBUT + 400, and the Maj at DEBUT + 800 ends it in the same
  // way.
  m_camera.Maj(DEBUT + 400);
  m_camera.Tourne(TANGAGE_DESCENTE, QUART_DE_TOUR_DEGRES);
  m_camera.Maj(DEBUT + 800);
  ASSERT_FALSE(m_camera.EstEnRotation());
  // The new quarter turn applies on the left: yaw first, then pitch.
  Quaternion attendu, tangage;
  attendu.EulerToQuat(0.0f, 0.0f, 90.0f);
  tangage.EulerToQuat(90.0f, 0.0f, 0.0f);
  // The order matters because quaternion products do not commute. With these two quarter turns, w,
  // x and z are 0.5 either way, but y is 0.5 in one order and -0.5 in the other, so a swapped
  // product fails on y.
  attendu.Mult(&tangage);
  AttendreQuaternion(m_camera.GetQuatCamera(), attendu);
}

TEST_F(CameraTest, UnPsensInconnuEcritLErreurEtNeTournePas) {
  // The same camera goes through all three refusals, so a refused value that left something behind
  // would show in the next pass or in the valid turn after the loop.
  for (int psens : {5, -1, 42}) {
    testing::internal::CaptureStdout();
    m_camera.Tourne(psens, QUART_DE_TOUR_DEGRES);
    // The message may still sit in the C library's buffer; flushing it puts it in the capture
    // before the text is read.
    fflush(stdout);
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "Camera : Erreur de psens (ligne 52) : " + std::to_string(psens) + "\n");
    // A refused turn leaves the target at 0 and starts nothing, so the Maj below has no rotation
    // to apply and w stays 1.
    EXPECT_FALSE(m_camera.EstEnRotation());
    EXPECT_EQ(m_camera.m_angleCible, 0.0f);
    m_camera.Maj(DEBUT + 100);
    EXPECT_EQ(m_camera.GetQuatCamera()->GetW(), 1.0f);
  }
  // A valid request is still accepted after the refusals, which shows that they do not block the
  // camera.
  m_camera.Tourne(TOURNE_GAUCHE, QUART_DE_TOUR_DEGRES);
  EXPECT_TRUE(m_camera.EstEnRotation());
  EXPECT_EQ(m_camera.m_lacet, -1);
}

TEST_F(CameraTest, UnTourPendantUnAutreEstIgnore) {
  m_camera.Tourne(TOURNE_GAUCHE, QUART_DE_TOUR_DEGRES);
  // The first turn is at 30 degrees here. Had the second request been accepted, m_debutRotation
  // would have become DEBUT + 100 and m_tangage -1.
  m_camera.Maj(DEBUT + 100);
  m_camera.Tourne(TANGAGE_MONTEE, QUART_DE_TOUR_DEGRES);
  EXPECT_EQ(m_camera.m_lacet, -1);
  EXPECT_EQ(m_camera.m_tangage, 0);
  EXPECT_EQ(m_camera.m_debutRotation, DEBUT);
  EXPECT_EQ(m_camera.m_angleCible, -90.0f);
}

TEST_F(CameraTest, UnTourPendantLeSurvolEstIgnore) {
  m_camera.Survoler(false);
  // EstEnSurvol gives the state of the fly-over: 0 none, 2 opening, 1 orbit, 3 return. The
  // argument false means that the fly-over is not forced.
  ASSERT_EQ(m_camera.EstEnSurvol(), 2);
  m_camera.Tourne(TOURNE_GAUCHE, QUART_DE_TOUR_DEGRES);
  EXPECT_FALSE(m_camera.EstEnRotation());
  // The orbit advances by 0.04 degree per millisecond, hence 0.4 after 10 ms.
  m_camera.Maj(DEBUT + 10);
  // Only the fly-over turns the view: 0.4 degrees about Z.
  AttendreEuler(m_camera.GetQuatCamera(), 0.0f, 0.0f, 0.4f);
}

TEST_F(CameraTest, TournerDeZeroSansTourEnCoursNeFaitRien) {
  // A unit quaternion away from the identity: a reset or an extra product would change its
  // components, whereas the starting identity could hide a reset.
  m_camera.m_quatCamera->Set(0.5f, 0.5f, 0.5f, 0.5f);
  m_camera.Tourne(POURSUIVRE_ROTATION, QUART_DE_TOUR_DEGRES);
  EXPECT_EQ(m_camera.GetQuatCamera()->GetW(), 0.5f);
  EXPECT_EQ(m_camera.GetQuatCamera()->GetZ(), 0.5f);
}

// ---- Eye placement ----

TEST_F(CameraTest, RegardeDerriereEtAuDessusDeLaCible) {
  // The eye stands m_recul behind along y and m_altitude above along z: 2 - 2.45 = -0.45 and 3 +
  // 0.3 = 3.3. x is that of the target.
  m_camera.Regarde(1.0f, 2.0f, 3.0f);
  EXPECT_EQ(m_camera.m_cible->x, 1.0f);
  EXPECT_EQ(m_camera.m_cible->y, 2.0f);
  EXPECT_EQ(m_camera.m_cible->z, 3.0f);
  EXPECT_FLOAT_EQ(m_camera.m_oeil->x, 1.0f);
  EXPECT_FLOAT_EQ(m_camera.m_oeil->y, -0.45f);
  EXPECT_FLOAT_EQ(m_camera.m_oeil->z, 3.3f);
}

TEST_F(CameraTest, LeSurvolEloigneEtLeveLOeil) {
  m_camera.m_reculSurvol = 1.0f;
  m_camera.m_eloignementSurvol = 2.0f;
  m_camera.m_altitudeSurvol = -1.0f;
  // The two fly-over distances add to the base one, 2.45 + 1 + 2 = 5.45, and the height adds to
  // the base altitude, 0.3 - 1 = -0.7. A negative result is kept, so the eye can drop below the
  // target.
  EXPECT_FLOAT_EQ(m_camera.GetRecul(), 5.45f);
  EXPECT_FLOAT_EQ(m_camera.GetAltitude(), -0.7f);
  m_camera.Regarde(1.0f, 2.0f, 3.0f);
  EXPECT_FLOAT_EQ(m_camera.m_oeil->y, -3.45f);
  EXPECT_FLOAT_EQ(m_camera.m_oeil->z, 2.3f);
}

// ---- Fly-over ----

class SurvolTest : public CameraTest {
 protected:
  void Image(Uint32 pas) {
    // Time accumulates from DEBUT, the tick already given by SetUp, so pas is exactly the duration
    // the camera measures for this frame.
    m_temps += pas;
    m_camera.Maj(m_temps);
  }
  // Orbit angle, distance and height must agree with the orientation at every step.
  void AttendreCoherent() {
    const double angle = m_camera.m_angleSurvol * PI / 180.0;
    // Distance and height both follow the sine of the orbit angle, but the distance squares it and
    // never goes negative. At 30 degrees they are 1.5 and 3; at 270 degrees, 6 and -6.
    EXPECT_NEAR(m_camera.m_reculSurvol, 6.0 * std::sin(angle) * std::sin(angle), 1e-5);
    EXPECT_NEAR(m_camera.m_altitudeSurvol, 6.0 * std::sin(angle), 1e-5);
    // m_quatDepart holds w, x, y, z in that order. The expected orientation is rebuilt from this
    // saved start and the total angle, so drift accumulated from frame to frame would be caught.
    Quaternion attendu(m_camera.m_quatDepart[0], m_camera.m_quatDepart[1], m_camera.m_quatDepart[2],
                       m_camera.m_quatDepart[3]);
    Quaternion orbite;
    orbite.EulerToQuat(0.0f, 0.0f, m_camera.m_angleSurvol);
    attendu.Mult(&orbite);
    AttendreQuaternion(m_camera.GetQuatCamera(), attendu, 1e-5f);
  }
  // Puts the camera in the orbit at the given angle and swing distance.
  void EnOrbite(float angle, float eloignement) {
    // The call comes first because it saves the starting orientation in m_quatDepart, which
    // AttendreCoherent relies on. The state is then set to 1 by hand to skip the opening; distance
    // and height catch up at the next Image.
    m_camera.Survoler(false);
    m_camera.m_survol = 1;
    m_camera.m_angleSurvol = angle;
    m_camera.m_eloignementSurvol = eloignement;
  }
  Uint32 m_temps = DEBUT;
};

TEST_F(SurvolTest, LOuvertureEstPlafonneeADixMillisecondesParImage) {
  // Starting 90 degrees about X rather than at the identity makes the saved orientation
  // recognisable and checks that the orbit is composed with it.
  m_camera.m_quatCamera->Set(std::sqrt(0.5f), std::sqrt(0.5f), 0.0f, 0.0f);
  m_camera.Survoler(false);
  EXPECT_EQ(m_camera.EstEnSurvol(), 2);
  EXPECT_EQ(m_camera.m_phaseSurvol, 0.0f);
  EXPECT_EQ(m_camera.m_angleSurvol, 0.0f);
  EXPECT_FLOAT_EQ(m_camera.m_quatDepart[0], std::sqrt(0.5f));
  EXPECT_FLOAT_EQ(m_camera.m_quatDepart[1], std::sqrt(0.5f));

  Image(16);
  // The phase counts at most 10 ms a frame, at 0.0008 radian each: 16 ms give 0.008. The angle has
  // no such cap, 16 * 0.04 = 0.64, and the swing distance is 15 * sin(phase).
  EXPECT_FLOAT_EQ(m_camera.m_phaseSurvol, 0.008f);
  EXPECT_FLOAT_EQ(m_camera.m_angleSurvol, 0.64f);
  EXPECT_FLOAT_EQ(m_camera.m_eloignementSurvol, 15.0f * std::sin(0.008f));
  AttendreCoherent();
  Image(4);
  // Below the cap the real duration counts: 4 ms add 0.0032 to the phase and 0.16 to the angle.
  EXPECT_FLOAT_EQ(m_camera.m_phaseSurvol, 0.0112f);
  EXPECT_FLOAT_EQ(m_camera.m_angleSurvol, 0.8f);
  AttendreCoherent();
  Image(250);
  // A long frame of 250 ms adds only 0.008 to the phase but a full 10 degrees to the angle, so a
  // stall does not make the camera jump outward.
  EXPECT_FLOAT_EQ(m_camera.m_phaseSurvol, 0.0192f);
  EXPECT_FLOAT_EQ(m_camera.m_angleSurvol, 10.8f);
}

TEST_F(SurvolTest, LOuvertureMeneALOrbiteAuPlusLarge) {
  m_camera.Survoler(false);
  int images = 0;
  // The limit on the number of frames turns a fly-over that never leaves its state into a failed
  // test instead of an endless loop.
  while (m_camera.EstEnSurvol() == 2 && images < 1000) {
    Image(10);
    ++images;
  }
  // pi / 2 at 0.008 radian a frame.
  EXPECT_EQ(images, 197);
  EXPECT_EQ(m_camera.EstEnSurvol(), 1);
  // 196 frames give 1.568, just short of pi / 2, and the 197th gives 1.576. The swing there is 15
  // * sin(1.576), about 14.9998, hence the tolerance on the next line.
  EXPECT_GT(m_camera.m_phaseSurvol, 1.5707964f);
  EXPECT_NEAR(m_camera.m_eloignementSurvol, 15.0f, 1e-3f);
  EXPECT_NEAR(m_camera.m_angleSurvol, 197 * 0.4, 1e-2);
  AttendreCoherent();
  // The orbit keeps the swing distance and is not capped.
  Image(100);
  EXPECT_NEAR(m_camera.m_angleSurvol, 197 * 0.4 + 4.0, 1e-2);
  EXPECT_NEAR(m_camera.m_eloignementSurvol, 15.0f, 1e-3f);
  EXPECT_EQ(m_camera.EstEnSurvol(), 1);
}

TEST_F(SurvolTest, LOrbiteFaitLeTourEtRepartDeZero) {
  EnOrbite(359.0f, 15.0f);
  Image(50);
  // 359 + 50 * 0.04 = 361 comes back as 1: the excess over a full turn is kept, so the view does
  // not jerk.
  EXPECT_NEAR(m_camera.m_angleSurvol, 1.0f, 1e-4f);
  AttendreCoherent();
}

TEST_F(SurvolTest, LeRetourMonteParTroisCentSoixanteEtRetombeAZero) {
  EnOrbite(350.0f, 15.0f);
  m_camera.Survoler(false);
  // A second call during the orbit starts the return.
  EXPECT_EQ(m_camera.EstEnSurvol(), 3);
  EXPECT_EQ(m_camera.m_angleSurvol, 350.0f);  // the call that starts the return moves nothing

  bool passeParZero = false;
  float precedent = m_camera.m_angleSurvol;
  int images = 0;
  while (m_camera.EstEnSurvol() == 3 && images < 1000) {
    Image(16);
    ++images;
    const float angle = m_camera.m_angleSurvol;
    EXPECT_GE(angle, 0.0f);
    EXPECT_LT(angle, 360.0f);
    // At 3.2 degrees a frame the angle goes 353.2, 356.4, 359.6, then 362.8, which wraps to 2.8.
    // The first drop in value marks that passage; after it the angle falls towards 0.
    if (!passeParZero && angle < precedent) {
      passeParZero = true;
      EXPECT_LT(angle, 5.0f) << "wrapped round 360 to a small angle";
    } else if (!passeParZero) {
      EXPECT_NEAR(angle, precedent + 3.2f, 1e-3f);
    } else {
      // Equality is allowed because the angle reaches 0 and rests there for many frames while the
      // swing goes on closing.
      EXPECT_LE(angle, precedent) << "back on the near side, it only falls";
    }
    precedent = angle;
    if (m_camera.m_eloignementSurvol > 0.0f) {
      // The state must stay at 3 as long as any swing distance remains, even with the angle
      // already at 0.
      EXPECT_EQ(m_camera.EstEnSurvol(), 3);
    }
    AttendreCoherent();
  }
  EXPECT_TRUE(passeParZero);
  EXPECT_EQ(m_camera.EstEnSurvol(), 0);
  EXPECT_EQ(m_camera.m_angleSurvol, 0.0f);
  EXPECT_EQ(m_camera.m_eloignementSurvol, 0.0f);
  // 15 cells at 0.64 a frame: the swing closes last.
  EXPECT_EQ(images, 24);
  EXPECT_EQ(m_camera.m_reculSurvol, 0.0f);
  EXPECT_EQ(m_camera.m_altitudeSurvol, 0.0f);
  // The fixture's camera started at the identity, so the end of the return must give it back.
  AttendreQuaternion(m_camera.GetQuatCamera(), Quaternion(1.0f, 0.0f, 0.0f, 0.0f));
}

TEST_F(SurvolTest, LeRetourDuCoteProcheRedescendVersZero) {
  EnOrbite(90.0f, 0.0f);
  m_camera.Survoler(false);
  Image(100);
  // From 90 degrees the return goes down, 90 - 100 * 0.2 = 70, where 350 went up through 360: the
  // shorter way is taken in both cases. Four more frames end it: 50, 30, 10, then 0 rather than
  // -10.
  EXPECT_NEAR(m_camera.m_angleSurvol, 70.0f, 1e-4f);
  EXPECT_EQ(m_camera.EstEnSurvol(), 3);
  int images = 0;
  while (m_camera.EstEnSurvol() == 3 && images < 100) {
    Image(100);
    ++images;
  }
  EXPECT_EQ(m_camera.EstEnSurvol(), 0);
  EXPECT_EQ(m_camera.m_angleSurvol, 0.0f);
}

TEST_F(SurvolTest, LaFinAttendQueLAngleSoitNulAussi) {
  EnOrbite(30.0f, 0.5f);
  m_camera.Survoler(false);
  Image(16);
  // One frame closes 0.64, more than the 0.5 left, and the distance stops at 0 instead of going
  // negative. The angle is still 30 - 3.2 = 26.8, so the return goes on.
  EXPECT_EQ(m_camera.m_eloignementSurvol, 0.0f);
  EXPECT_EQ(m_camera.EstEnSurvol(), 3);
  EXPECT_GT(m_camera.m_angleSurvol, 1.0f);
}

TEST_F(SurvolTest, UnTourEnCoursBloqueLeSurvolSaufSIlEstForce) {
  m_camera.Tourne(TOURNE_DROITE, QUART_DE_TOUR_DEGRES);
  m_camera.Survoler(false);
  EXPECT_EQ(m_camera.EstEnSurvol(), 0);
  // Forcing starts the fly-over although the quarter turn has not ended.
  m_camera.Survoler(true);
  EXPECT_EQ(m_camera.EstEnSurvol(), 2);
}

// ---- Tilt ----

TEST_F(CameraTest, PencherVersLeBasUneSeuleFois) {
  m_camera.Pencher(true);
  EXPECT_TRUE(m_camera.m_penchement);
  // The tilt is an ordinary downward quarter turn, so it takes the same 300 ms and shows in
  // EstEnRotation.
  EXPECT_EQ(m_camera.m_tangage, 1);
  m_camera.Maj(DEBUT + 400);
  ASSERT_FALSE(m_camera.EstEnRotation());
  // Maj keeps asking for the tilt, which has already been given.
  m_camera.Maj(DEBUT + 500);
  EXPECT_FALSE(m_camera.EstEnRotation());
  m_camera.Pencher(true);
  EXPECT_FALSE(m_camera.EstEnRotation());
  AttendreEuler(m_camera.GetQuatCamera(), 90.0f, 0.0f, 0.0f);
  EXPECT_TRUE(m_camera.m_penchement);
}

TEST_F(CameraTest, RedresserSeulementQuandElleEstPenchee) {
  m_camera.Pencher(false);
  EXPECT_FALSE(m_camera.EstEnRotation());
  // Setting m_penchee by hand stands for a tilt already given; without it, the call above started
  // no turn.
  m_camera.m_penchee = true;
  m_camera.Pencher(false);
  EXPECT_EQ(m_camera.m_tangage, -1);
  // The flags are the engine's to clear.
  EXPECT_TRUE(m_camera.m_penchee);
  EXPECT_FALSE(m_camera.m_penchement);
}

// ---- View matrix ----

class VueCamera : public ContexteGL {
 protected:
  // Eye coordinates of a world point under the current model-view matrix.
  static Vecteur3D DansLOeil(const Vecteur3D& p) {
    GLfloat m[16];
    glGetFloatv(GL_MODELVIEW_MATRIX, m);
    // OpenGL stores matrices by columns, so the translation is in m[12] to m[14]. The fourth row
    // is left out because a view made of rotations and translations keeps w at 1.
    return Vecteur3D(m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12], m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13],
                     m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14]);
  }
  // Plain look-at of the camera's eye and target, without its rotation.
  static void VueSansRotation(const Camera& c) {
    glLoadIdentity();
    gluLookAt(c.m_oeil->x, c.m_oeil->y, c.m_oeil->z, c.m_cible->x, c.m_cible->y, c.m_cible->z, 0, 0, 1);
  }
};

struct CasVue {
  int psens;
  // The world rotation the finished turn stands for, applied to offsets from the target.
  std::function<Vecteur3D(const Vecteur3D&)> tourne;
};

class VueParTour : public VueCamera, public ::testing::WithParamInterface<CasVue> {};

TEST_P(VueParTour, LeMondeTourneAutourDeLaCible) {
  Camera camera;
  camera.Maj(DEBUT);
  // POURSUIVRE_ROTATION stands here for no turn at all and gives the reference case with the
  // orientation untouched.
  if (GetParam().psens != POURSUIVRE_ROTATION) camera.Tourne(GetParam().psens, QUART_DE_TOUR_DEGRES);
  camera.Maj(DEBUT + 400);
  // The target lies far from the origin on purpose: a rotation about the origin instead of the
  // target would shift the points by many units.
  camera.Regarde(101.0f, 102.0f, 103.0f);
  const Vecteur3D cible(101.0f, 102.0f, 103.0f);
  const Vecteur3D decalages[] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {0.3f, -0.7f, 0.2f}};
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  camera.Affiche();
  Vecteur3D vus[4];
  for (int i = 0; i < 4; ++i) {
    const Vecteur3D& d = decalages[i];
    // These positions are read before VueSansRotation, which replaces the model-view matrix they
    // depend on.
    vus[i] = DansLOeil(Vecteur3D(cible.x + d.x, cible.y + d.y, cible.z + d.z));
  }
  const Vecteur3D cibleVue = DansLOeil(cible);
  VueSansRotation(camera);
  const Vecteur3D cibleSansRotation = DansLOeil(cible);
  EXPECT_NEAR(cibleVue.x, cibleSansRotation.x, 1e-4f);
  EXPECT_NEAR(cibleVue.y, cibleSansRotation.y, 1e-4f);
  EXPECT_NEAR(cibleVue.z, cibleSansRotation.z, 1e-4f);
  // The target is straight ahead, at the distance of the eye.
  EXPECT_NEAR(cibleVue.x, 0.0f, 1e-4f);
  EXPECT_NEAR(std::sqrt(cibleVue.y * cibleVue.y + cibleVue.z * cibleVue.z), std::hypot(2.45, 0.3), 1e-4);
  for (int i = 0; i < 4; ++i) {
    // A point seen through the turned camera must land where its turned offset lands in the plain
    // view. After TOURNE_DROITE, the offset (1, 0, 0) must appear where (0, 1, 0) does without
    // rotation.
    const Vecteur3D t = GetParam().tourne(decalages[i]);
    const Vecteur3D attendu = DansLOeil(Vecteur3D(cible.x + t.x, cible.y + t.y, cible.z + t.z));
    EXPECT_NEAR(vus[i].x, attendu.x, 1e-4f) << "offset " << i;
    EXPECT_NEAR(vus[i].y, attendu.y, 1e-4f) << "offset " << i;
    EXPECT_NEAR(vus[i].z, attendu.z, 1e-4f) << "offset " << i;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Tours, VueParTour,
    ::testing::Values(CasVue{POURSUIVRE_ROTATION, [](const Vecteur3D& v) { return v; }},
                      CasVue{TOURNE_DROITE, [](const Vecteur3D& v) { return Vecteur3D(-v.y, v.x, v.z); }},
                      CasVue{TOURNE_GAUCHE, [](const Vecteur3D& v) { return Vecteur3D(v.y, -v.x, v.z); }},
                      CasVue{TANGAGE_DESCENTE, [](const Vecteur3D& v) { return Vecteur3D(v.x, -v.z, v.y); }}));

TEST_F(VueCamera, LaVueSeComposeAvecLaMatriceCourante) {
  Camera camera;
  camera.Regarde(1.0f, 2.0f, 3.0f);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  // Affiche must multiply the current matrix, not replace it: the target then lies at -5 - 2.468 =
  // -7.468, against -2.468 if this translation were lost.
  glTranslatef(0.0f, 0.0f, -5.0f);
  camera.Affiche();
  const Vecteur3D cible = DansLOeil(Vecteur3D(1.0f, 2.0f, 3.0f));
  EXPECT_NEAR(cible.x, 0.0f, 1e-5f);
  EXPECT_NEAR(cible.z, -5.0f - std::hypot(2.45, 0.3), 1e-4);
}

}  // namespace
