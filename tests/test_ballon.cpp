// The ball's moves driven by tick counts through Maj: steps, climbs, descents, jumps, turns, falls, burst, fade.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <sstream>
#include <string>

#include "ballon.h"
#include "contexte_gl.h"
#include "horloge.h"
#include "quaternion.h"
#include "vecteur3D.h"

namespace {

// Tick count at which every test ball is built, milliseconds.
const Uint32 DEBUT = 10000;
// A start cell well inside the grid, as level files put it (file coordinates + 100).
const Vecteur3D CELLULE(105.0f, 107.0f, 103.0f);

void AttendreExact(const Vecteur3D* v, const Vecteur3D& attendu) {
  EXPECT_EQ(v->x, attendu.x);
  EXPECT_EQ(v->y, attendu.y);
  EXPECT_EQ(v->z, attendu.z);
}

// The tolerance applies to each coordinate separately, not to the distance between the two points.
void AttendreProche(const Vecteur3D* v, const Vecteur3D& attendu, float tolerance) {
  EXPECT_NEAR(v->x, attendu.x, tolerance);
  EXPECT_NEAR(v->y, attendu.y, tolerance);
  EXPECT_NEAR(v->z, attendu.z, tolerance);
}

// a + k * b, computed in double and rounded to float once per coordinate. With k = -1 it gives the
// difference a - b.
Vecteur3D Somme(const Vecteur3D& a, const Vecteur3D& b, double k = 1.0) {
  return Vecteur3D(static_cast<float>(a.x + k * b.x), static_cast<float>(a.y + k * b.y),
                   static_cast<float>(a.z + k * b.z));
}

Vecteur3D Oppose(const Vecteur3D& v) { return Vecteur3D(-v.x, -v.y, -v.z); }

// "(x, y, z)", for the names of the table cases.
std::string EnClair(const Vecteur3D& v) {
  std::ostringstream flux;
  flux << "(" << v.x << ", " << v.y << ", " << v.z << ")";
  return flux.str();
}

double Norme(const Vecteur3D& v) { return std::sqrt(double(v.x) * v.x + double(v.y) * v.y + double(v.z) * v.z); }

double NormeQuaternion(const Quaternion* q) {
  return std::sqrt(double(q->GetW()) * q->GetW() + double(q->GetX()) * q->GetX() + double(q->GetY()) * q->GetY() +
                   double(q->GetZ()) * q->GetZ());
}

// Ballon's constructor loads its textures, so every test ball lives in a GL context.
class BallonTest : public ContexteGL {
 protected:
  // The simulated clock must be set before the ball is built: the constructor takes its first
  // "previous frame" time from it, and m_temps has to start from the same value.
  void SetUp() override {
    ContexteGL::SetUp();
    SimulerTicks(DEBUT);
    m_ballon = std::make_unique<Ballon>();
    m_temps = DEBUT;
  }
  void TearDown() override { TicksReels(); }

  // Places the ball the way the engine does at level set-up, then runs one still frame.
  void Placer(const Vecteur3D& position, const Vecteur3D& pesenteur, const Vecteur3D& direction) {
    // The still frame matters beyond the set-up: it brings the hotspot onto the position and
    // leaves 10 ms as the last elapsed time, which MortParChute and Disparait already use in their
    // starting call.
    m_ballon->SetPosition(&position);
    m_ballon->SetPesenteur(&pesenteur);
    m_ballon->SetDirection(&direction);
    Image(10);
  }

  // Time reaches the ball through the argument of Maj. A test that calls Maj directly must set
  // m_temps itself if it goes on with Image afterwards.
  void Image(Uint32 pas) {
    m_temps += pas;
    m_ballon->Maj(m_temps);
  }

  // Frames of pas milliseconds while enCours holds (at most limite ms); returns the milliseconds played.
  Uint32 JouerTantQue(Uint32 pas, const std::function<bool()>& enCours, Uint32 limite = 10000) {
    // The condition is tested before each frame, so a move already over returns 0. The limit turns
    // a move that never ends into a failed expectation instead of a hang.
    Uint32 joue = 0;
    while (enCours() && joue < limite) {
      Image(pas);
      joue += pas;
    }
    EXPECT_LT(joue, limite) << "the move never ended";
    return joue;
  }

  // First multiple of pas milliseconds that covers more than the distance at 6 cells per second.
  static Uint32 DureeAttendue(double cellules, Uint32 pas) {
    // The + 1 after floor makes the bound strict, so an exact multiple takes one more frame. One
    // cell takes 166.67 ms: at 40 ms a frame that is 4.17 frames, hence 5 frames and 200 ms.
    return (static_cast<Uint32>(std::floor(cellules * 1000.0 / 6.0 / pas)) + 1) * pas;
  }

  std::unique_ptr<Ballon> m_ballon;
  // Tick count given to the last frame played through Image, milliseconds.
  Uint32 m_temps;
};

TEST_F(BallonTest, ValeursDeDepart) {
  const Ballon& b = *m_ballon;
  EXPECT_TRUE(b.m_ombreVisible);
  for (bool drapeau : {b.m_enAvance, b.m_enDescente, b.m_enMontee, b.m_enSaut, b.m_sautLong, b.m_enChute, b.m_atterri,
                       b.m_enDisparition, b.m_enCrevaison, b.m_creve, b.m_pesenteurChangee}) {
    EXPECT_FALSE(drapeau);
  }
  EXPECT_EQ(b.m_chuteMortelle, 0);
  EXPECT_EQ(b.m_etapeDescente, 0);
  EXPECT_EQ(b.m_etapeMontee, 0);
  // These members are pointers to vectors the ball owns, so the list copies addresses and the
  // values are read in place.
  for (const Vecteur3D* v :
       {b.m_position, b.m_direction, b.m_destination, b.m_finChute, b.m_decalage, b.m_pesenteur, b.m_hotspot}) {
    AttendreExact(v, Vecteur3D(0, 0, 0));
  }
  EXPECT_FLOAT_EQ(b.m_rayon, 0.15f);
  EXPECT_FLOAT_EQ(b.m_vitesse, 6.0f);
  EXPECT_NEAR(b.m_vitesseRotation, 687.549f, 1e-3f);
  EXPECT_NEAR(b.m_vitesseArc, 1375.099f, 1e-3f);
  EXPECT_FLOAT_EQ(b.m_elasticite, 3.0f);
  EXPECT_FLOAT_EQ(b.m_tailleOmbre, 0.225f);
  EXPECT_FLOAT_EQ(b.m_dureeSaut, 500.0f);
  EXPECT_EQ(b.m_hauteurSaut, 0.0f);
  EXPECT_EQ(b.m_fondu, 0.0f);
  EXPECT_EQ(b.m_resteAParcourir, 0.0f);
  // The starting tilt, normalised.
  const double n = std::sqrt(0.471562 * 0.471562 + 0.0164265 * 0.0164265 + 0.46325 * 0.46325 + 0.750173 * 0.750173);
  EXPECT_NEAR(b.m_orientation->GetW(), -0.471562 / n, 1e-6);
  EXPECT_NEAR(b.m_orientation->GetX(), 0.0164265 / n, 1e-6);
  EXPECT_NEAR(b.m_orientation->GetY(), 0.46325 / n, 1e-6);
  EXPECT_NEAR(b.m_orientation->GetZ(), -0.750173 / n, 1e-6);
  // A real part of 1 is the identity rotation: the ball has not rolled yet.
  EXPECT_EQ(b.m_roulement->GetW(), 1.0f);
  EXPECT_EQ(b.m_temps, 0u);
  EXPECT_EQ(b.m_ecoule, 0u);
}

TEST_F(BallonTest, LePremierEcouleSeMesureDepuisLaCreation) {
  EXPECT_EQ(m_ballon->m_tempsPrecedent, DEBUT);
  m_ballon->Maj(DEBUT + 16);
  EXPECT_EQ(m_ballon->m_ecoule, 16u);
  EXPECT_EQ(m_ballon->m_temps, DEBUT + 16);
  EXPECT_EQ(m_ballon->m_tempsPrecedent, DEBUT + 16);
}

// The tick counts are unsigned: going from DEBUT + 10 back to DEBUT - 5000 would wrap to
// 4294962286 ms if simply subtracted. The elapsed time must be 0 instead, with the step still
// under way and the ball unmoved.
TEST_F(BallonTest, UneHorlogeEnArriereNeFaitPasUnPasGeant) {
  Placer(CELLULE, Vecteur3D(0, 0, -1), Vecteur3D(1, 0, 0));
  m_ballon->Avance();
  m_ballon->Maj(DEBUT - 5000);
  EXPECT_EQ(m_ballon->m_ecoule, 0u);
  AttendreExact(m_ballon->GetPosition(), CELLULE);
  EXPECT_TRUE(m_ballon->m_enAvance);
  m_ballon->Maj(DEBUT - 4990);
  // The earlier time has become the new reference, so the next frame counts its own 10 ms rather
  // than waiting for the clock to catch up.
  EXPECT_EQ(m_ballon->m_ecoule, 10u);
}

TEST_F(BallonTest, LesSettersCopientEtLesGettersRendentLesVecteursDuBallon) {
  Vecteur3D position(1, 2, 3), pesenteur(0, 0, -1), direction(0, 1, 0);
  m_ballon->SetPosition(&position);
  m_ballon->SetPesenteur(&pesenteur);
  m_ballon->SetDirection(&direction);
  // Overwriting the caller's vectors shows that the setters copied the values and kept no pointer
  // to them.
  position.Set(9, 9, 9);
  pesenteur.Set(9, 9, 9);
  direction.Set(9, 9, 9);
  AttendreExact(m_ballon->GetPosition(), Vecteur3D(1, 2, 3));
  AttendreExact(m_ballon->GetPesenteur(), Vecteur3D(0, 0, -1));
  AttendreExact(m_ballon->GetDirection(), Vecteur3D(0, 1, 0));
  // Addresses are compared here: the getters hand out the ball's own vectors, whose contents
  // change with later frames. A caller who wants a snapshot must copy the vector.
  EXPECT_EQ(m_ballon->GetPosition(), m_ballon->m_position);
  EXPECT_EQ(m_ballon->GetPesenteur(), m_ballon->m_pesenteur);
  EXPECT_EQ(m_ballon->GetDirection(), m_ballon->m_direction);
  EXPECT_EQ(m_ballon->GetHotspot(), m_ballon->m_hotspot);
}

TEST_F(BallonTest, LeHotspotSuitAvecUneImageDeRetard) {
  Placer(CELLULE, Vecteur3D(0, 0, -1), Vecteur3D(1, 0, 0));
  AttendreExact(m_ballon->GetHotspot(), CELLULE);
  m_ballon->Avance();
  Image(10);
  AttendreExact(m_ballon->GetHotspot(), CELLULE);
  // Copied by value, because the pointer would show the position after the next frame. The hotspot
  // takes the position as it stood before the frame's move, hence the one-frame delay.
  const Vecteur3D apresUneImage = *m_ballon->GetPosition();
  EXPECT_GT(apresUneImage.x, CELLULE.x);
  Image(10);
  AttendreExact(m_ballon->GetHotspot(), apresUneImage);
}

TEST_F(BallonTest, DebugEcritPositionDirectionEtPesenteur) {
  Placer(Vecteur3D(1, 2, 3), Vecteur3D(0, 0, -1), Vecteur3D(1, 0, 0));
  testing::internal::CaptureStdout();
  m_ballon->Debug();
  // stdout is buffered by the C library; the flush pushes the text out before the capture is read.
  fflush(stdout);
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "---\n"
            "Ballon Position\tx: 1.000000\ty: 2.000000\tz:3.000000\n"
            "Ballon Direction\tx: 1.000000\ty: 0.000000\tz:0.000000\n"
            "Ballon Pesenteur\tx: 0.000000\ty: 0.000000\tz:-1.000000\n");
}

// ---- Step forward ----

struct CasAvance {
  Uint32 pas;  // milliseconds per frame
  Vecteur3D pesenteur;
  Vecteur3D direction;
};

void PrintTo(const CasAvance& cas, std::ostream* flux) {
  *flux << cas.pas << " ms, pesenteur " << EnClair(cas.pesenteur) << ", direction " << EnClair(cas.direction);
}

// Joins the ball fixture to a table row, so each case gets its own new ball and clock.
class BallonAvance : public BallonTest, public ::testing::WithParamInterface<CasAvance> {};

TEST_P(BallonAvance, FinitPileSurLeCentreDeLaCelluleSuivante) {
  const CasAvance& cas = GetParam();
  Placer(CELLULE, cas.pesenteur, cas.direction);
  m_ballon->Avance();
  EXPECT_TRUE(m_ballon->m_enAvance);
  AttendreExact(m_ballon->GetPosition(), CELLULE);  // nothing moves in the starting call
  AttendreExact(m_ballon->m_destination, Somme(CELLULE, cas.direction));

  // The first frame is played apart to check the speed before any snapping: 16 ms at 6 cells per
  // second is 0.096 cell, leaving 0.904.
  Image(cas.pas);
  const double pas = cas.pas * 6.0 / 1000.0;
  AttendreProche(m_ballon->GetPosition(), Somme(CELLULE, cas.direction, pas), 1e-5f);
  EXPECT_NEAR(m_ballon->m_resteAParcourir, 1.0 - pas, 1e-6);

  // The frame already played is added back, so that the duration covers the whole step.
  const Uint32 duree = cas.pas + JouerTantQue(cas.pas, [&] { return m_ballon->m_enAvance; });
  EXPECT_EQ(duree, DureeAttendue(1.0, cas.pas));
  // 167 is the first whole number of milliseconds that covers a cell at 6 cells per second,
  // whatever the frame step.
  EXPECT_GE(duree, 167u);
  // The last frame goes past the centre, yet the position is set on it exactly. Without that,
  // small errors would add up from cell to cell and the ball would leave the grid.
  AttendreExact(m_ballon->GetPosition(), Somme(CELLULE, cas.direction));
  AttendreExact(m_ballon->GetPesenteur(), cas.pesenteur);
  AttendreExact(m_ballon->GetDirection(), cas.direction);
  // The overshoot is kept for the next step.
  EXPECT_NEAR(m_ballon->m_resteAParcourir, 1.0 - duree * 0.006, 1e-5);
}

INSTANTIATE_TEST_SUITE_P(PasDImage, BallonAvance,
                         ::testing::Values(CasAvance{4, {0, 0, -1}, {1, 0, 0}}, CasAvance{10, {0, 0, -1}, {0, -1, 0}},
                                           CasAvance{16, {1, 0, 0}, {0, 0, 1}}, CasAvance{40, {0, 1, 0}, {-1, 0, 0}},
                                           CasAvance{1, {0, 0, 1}, {0, 1, 0}}, CasAvance{7, {-1, 0, 0}, {0, 0, -1}},
                                           CasAvance{33, {0, -1, 0}, {1, 0, 0}}));

TEST_F(BallonTest, LeDepassementRaccourcitLePasSuivantQuiFinitPourtantSurLeCentre) {
  const Vecteur3D direction(0, 1, 0);
  Placer(CELLULE, Vecteur3D(0, 0, -1), direction);
  m_ballon->Avance();
  // Five frames of 0.24 cell cover 1.2 cells: the position stops at the centre and the extra 0.2
  // stays in m_resteAParcourir as a negative remainder.
  EXPECT_EQ(JouerTantQue(40, [&] { return m_ballon->m_enAvance; }), 200u);
  EXPECT_NEAR(m_ballon->m_resteAParcourir, -0.2f, 1e-5f);

  m_ballon->Avance();
  // The new step adds 1 to the remainder: -0.2 + 1 = 0.8. Speed thus stays even over several steps
  // although each one ends on a frame boundary.
  EXPECT_NEAR(m_ballon->m_resteAParcourir, 0.8f, 1e-5f);
  AttendreExact(m_ballon->m_destination, Somme(CELLULE, direction, 2.0));
  // 0.8 cell at 0.24 cell a frame: four frames instead of five.
  EXPECT_EQ(JouerTantQue(40, [&] { return m_ballon->m_enAvance; }), 160u);
  // Four frames move the ball by only 0.96 cell from the first centre, so the final snap supplies
  // the last 0.04.
  AttendreExact(m_ballon->GetPosition(), Somme(CELLULE, direction, 2.0));
}

TEST_F(BallonTest, UnDepassementDeDeuxCentiemesLaisseQuatreVingtDixHuitCentiemes) {
  Placer(CELLULE, Vecteur3D(0, 0, -1), Vecteur3D(1, 0, 0));
  m_ballon->Avance();
  // 17 frames of 0.06 cell make 1.02 cells, hence the remainder of -0.02 and the 0.98 left to the
  // next step.
  JouerTantQue(10, [&] { return m_ballon->m_enAvance; });
  EXPECT_NEAR(m_ballon->m_resteAParcourir, -0.02f, 1e-5f);
  m_ballon->Avance();
  EXPECT_NEAR(m_ballon->m_resteAParcourir, 0.98f, 1e-5f);
  JouerTantQue(10, [&] { return m_ballon->m_enAvance; });
  AttendreExact(m_ballon->GetPosition(), Somme(CELLULE, Vecteur3D(2, 0, 0)));
}

TEST_F(BallonTest, LeRoulementTourneAutourDeDirectionFoisPesenteur) {
  Placer(CELLULE, Vecteur3D(0, 0, -1), Vecteur3D(1, 0, 0));
  // Built from the four components because the ball changes its orientation in place; a copied
  // pointer would follow it.
  Quaternion attendue(m_ballon->m_orientation->GetW(), m_ballon->m_orientation->GetX(), m_ballon->m_orientation->GetY(),
                      m_ballon->m_orientation->GetZ());
  m_ballon->Avance();
  const Uint32 duree = JouerTantQue(10, [&] { return m_ballon->m_enAvance; });
  // (1, 0, 0) x (0, 0, -1) = (0, 1, 0): every frame spins about +Y, so the frames add up.
  EXPECT_NEAR(m_ballon->m_roulement->GetAngle(), m_ballon->m_vitesseRotation * 0.010, 1e-3);
  EXPECT_NEAR(m_ballon->m_roulement->GetAxe()->y, 1.0f, 1e-6f);
  // One rotation for the whole step, 170 ms at the rolling speed, must equal the product of the 17
  // small ones. This holds only because they share an axis; the order of Mult matters, since the
  // starting tilt is about another axis.
  Quaternion tour;
  tour.EulerToQuat(0.0f, m_ballon->m_vitesseRotation * duree / 1000.0f, 0.0f);
  attendue.Mult(&tour);
  EXPECT_NEAR(m_ballon->m_orientation->GetW(), attendue.GetW(), 1e-5f);
  EXPECT_NEAR(m_ballon->m_orientation->GetX(), attendue.GetX(), 1e-5f);
  EXPECT_NEAR(m_ballon->m_orientation->GetY(), attendue.GetY(), 1e-5f);
  EXPECT_NEAR(m_ballon->m_orientation->GetZ(), attendue.GetZ(), 1e-5f);
}

TEST_F(BallonTest, LOrientationResteUnitaireSurUnLongParcours) {
  Placer(CELLULE, Vecteur3D(0, 0, -1), Vecteur3D(1, 0, 0));
  // Frame steps run from 7 to 19 ms, and a turn every third step, alternately one way and the
  // other, changes the rolling axis. The many products would let float rounding drift the norm
  // away from 1 if nothing held it there.
  for (int i = 0; i < 60; ++i) {
    m_ballon->Avance();
    JouerTantQue(7 + i % 13, [&] { return m_ballon->m_enAvance; });
    if (i % 3 == 0) m_ballon->Tourne(i % 2 == 0 ? 1 : -1);
    ASSERT_NEAR(NormeQuaternion(m_ballon->m_orientation), 1.0, 1e-5) << "after step " << i;
  }
}

// ---- Jump ----

TEST_F(BallonTest, LeSautEstUneParaboleDeCinqCentsMillisecondes) {
  Placer(CELLULE, Vecteur3D(0, 0, -1), Vecteur3D(1, 0, 0));
  // Set by hand so that the landing can be seen to clear it.
  m_ballon->m_sautLong = true;
  m_ballon->Saute();
  const Uint32 debut = m_temps;
  EXPECT_TRUE(m_ballon->m_enSaut);
  EXPECT_EQ(m_ballon->m_debutSaut, debut);
  struct Point {
    Uint32 depuis;  // milliseconds since the jump started
    float hauteur;  // cells
  };
  // The heights follow x * (1 - x), with x the share of the 500 ms elapsed: at 100 ms, 0.2 * 0.8 =
  // 0.16 cell, and the top is 0.25 at half time. They depend on the time since the start, so
  // uneven frames give the same curve.
  for (const Point& p : {Point{0, 0.0f}, Point{100, 0.16f}, Point{250, 0.25f}, Point{400, 0.16f}, Point{500, 0.0f}}) {
    m_temps = debut + p.depuis;
    m_ballon->Maj(m_temps);
    EXPECT_NEAR(m_ballon->m_hauteurSaut, p.hauteur, 1e-6f) << p.depuis << " ms";
    EXPECT_EQ(m_ballon->m_tempsSaut, p.depuis);
    EXPECT_TRUE(m_ballon->m_enSaut) << p.depuis << " ms";
  }
  EXPECT_FALSE(m_ballon->m_atterri);
  // The end is strict: at exactly 500 ms the height is 0 but the jump still runs, and the first
  // tick beyond it makes the landing.
  m_temps = debut + 501;
  m_ballon->Maj(m_temps);
  EXPECT_FALSE(m_ballon->m_enSaut);
  EXPECT_EQ(m_ballon->m_hauteurSaut, 0.0f);
  EXPECT_TRUE(m_ballon->m_atterri);
  EXPECT_FALSE(m_ballon->m_sautLong);
  // A jump moves nothing by itself.
  AttendreExact(m_ballon->GetPosition(), CELLULE);
}

TEST_F(BallonTest, UnSautPorteUnPasAuDessusDuVide) {
  const Vecteur3D direction(0, -1, 0);
  Placer(CELLULE, Vecteur3D(0, 0, -1), direction);
  m_ballon->Avance();
  m_ballon->Saute();
  // The step takes 11 frames, 176 ms, well inside the 500 ms jump. The two run together, and
  // ending the step must not end the jump: at 176 ms the height is about 0.23.
  JouerTantQue(16, [&] { return m_ballon->m_enAvance; });
  AttendreExact(m_ballon->GetPosition(), Somme(CELLULE, direction));
  EXPECT_TRUE(m_ballon->m_enSaut);
  EXPECT_GT(m_ballon->m_hauteurSaut, 0.1f);
}

// ---- Climb and descent ----

// A gravity and a direction, named after them (the name is also the test's): a failure says which frame.
struct Repere {
  const char* nom;
  // Gravity and direction must be perpendicular unit axes: the tests exchange them and take their
  // cross product as a unit vector.
  Vecteur3D pesenteur;
  Vecteur3D direction;
};

void PrintTo(const Repere& repere, std::ostream* flux) { *flux << repere.nom; }
// GoogleTest accepts only letters, digits and underscores in these names, which is why the table
// spells out the signs and axes; each name must also be unique.
std::string NomDuRepere(const ::testing::TestParamInfo<Repere>& info) { return info.param.nom; }

const Repere REPERES[] = {
    {"PesenteurMoinsZVersPlusX", {0, 0, -1}, {1, 0, 0}}, {"PesenteurMoinsZVersMoinsY", {0, 0, -1}, {0, -1, 0}},
    {"PesenteurPlusXVersPlusZ", {1, 0, 0}, {0, 0, 1}},   {"PesenteurPlusYVersMoinsX", {0, 1, 0}, {-1, 0, 0}},
    {"PesenteurPlusZVersPlusY", {0, 0, 1}, {0, 1, 0}},   {"PesenteurMoinsXVersMoinsY", {-1, 0, 0}, {0, -1, 0}},
};

class BallonRepere : public BallonTest, public ::testing::WithParamInterface<Repere> {
 protected:
  // Centre of the drawn ball, resting on the floor of its cell, before the bob and the jump.
  Vecteur3D CentreDessine() const {
    // With the starting radius of 0.15, the centre lies 0.35 cell from the cell's centre on the
    // gravity side, plus the temporary offset used while going round an edge.
    return Somme(Somme(*m_ballon->GetPosition(), *m_ballon->GetPesenteur(), 0.5 - m_ballon->m_rayon),
                 *m_ballon->m_decalage);
  }
};

// A climb has two stages: the ball rolls up to the wall, then gravity turns towards that wall and
// the ball rolls up to the centre of the same cell. Only the frame of reference changes cell face;
// the cell itself stays.
TEST_P(BallonRepere, MonteeResteDansLaCelluleEtTourneLaPesenteurVersLeMur) {
  const Repere& r = GetParam();
  Placer(CELLULE, r.pesenteur, r.direction);
  m_ballon->Monte();
  EXPECT_TRUE(m_ballon->m_enMontee);
  EXPECT_EQ(m_ballon->m_etapeMontee, 1);
  AttendreExact(m_ballon->GetPosition(), CELLULE);
  const double contact = 0.5 - m_ballon->m_rayon;
  // The drawn ball touching the wall, just before the turn.
  const Vecteur3D contre = Somme(Somme(CELLULE, r.direction, contact), r.pesenteur, contact);
  // The stage number leaves 1 in the same frame that raises m_pesenteurChangee, so the flag has to
  // be false before each frame of this loop.
  while (m_ballon->m_etapeMontee == 1) {
    EXPECT_FALSE(m_ballon->m_pesenteurChangee);
    Image(16);
  }
  EXPECT_TRUE(m_ballon->m_pesenteurChangee);
  AttendreExact(m_ballon->GetPesenteur(), r.direction);
  AttendreExact(m_ballon->GetDirection(), Oppose(r.pesenteur));
  // Exchanging the axes would make the drawn ball jump, so the position moves to compensate. With
  // gravity -Z and direction +X it becomes CELLULE + (0, 0, -0.35); the new gravity adds (0.35, 0,
  // 0), which is the contact point reached before the turn.
  AttendreProche(m_ballon->GetPosition(), Somme(CELLULE, r.pesenteur, contact), 1e-5f);
  const Vecteur3D centre = CentreDessine();
  AttendreProche(&centre, contre, 1e-5f);

  // The second stage covers the 0.35 cell that remains up to the centre, where the position is
  // exact again.
  JouerTantQue(16, [&] { return m_ballon->m_enMontee; });
  AttendreExact(m_ballon->GetPosition(), CELLULE);
  AttendreExact(m_ballon->GetPesenteur(), r.direction);
  AttendreExact(m_ballon->GetDirection(), Oppose(r.pesenteur));
}

// The descent goes through numbered stages: half a cell to the edge, an arc round it, then down
// the side face. Positions are compared with the cell's border, the edge line and the final centre
// in turn.
TEST_P(BallonRepere, DescenteContourneLArreteEtFinitUneCelluleDevantEtDessous) {
  const Repere& r = GetParam();
  Placer(CELLULE, r.pesenteur, r.direction);
  m_ballon->Descends();
  EXPECT_TRUE(m_ballon->m_enDescente);
  AttendreExact(m_ballon->m_destination, Somme(CELLULE, r.direction, 0.5));
  while (m_ballon->m_etapeDescente == 1) {
    EXPECT_FALSE(m_ballon->m_pesenteurChangee);
    Image(16);
  }
  EXPECT_TRUE(m_ballon->m_pesenteurChangee);
  // A quarter turn in radians; the angle counts down to 0 as the ball goes round the edge.
  EXPECT_FLOAT_EQ(m_ballon->m_angleArc, 1.5707964f);
  // The position waits on the border during the changeover, while the offset carries the drawn
  // ball round the edge.
  AttendreExact(m_ballon->GetPosition(), Somme(CELLULE, r.direction, 0.5));

  // On the arc the drawn centre stays one radius from the edge line, in the plane of direction and gravity.
  const Vecteur3D arete = Somme(Somme(CELLULE, r.direction, 0.5), r.pesenteur, 0.5);
  // Cross product of direction and gravity, a unit vector along the edge. For direction +X and
  // gravity -Z it is (0, 1, 0).
  const Vecteur3D axeArete(r.direction.y * r.pesenteur.z - r.direction.z * r.pesenteur.y,
                           r.direction.z * r.pesenteur.x - r.direction.x * r.pesenteur.z,
                           r.direction.x * r.pesenteur.y - r.direction.y * r.pesenteur.x);
  Uint32 dureeArc = 0;
  float angle = m_ballon->m_angleArc;
  while (m_ballon->m_etapeDescente == 2) {
    Image(16);
    dureeArc += 16;
    EXPECT_LT(m_ballon->m_angleArc, angle);
    angle = m_ballon->m_angleArc;
    // Vector from the edge to the drawn centre. Its length must stay one radius, or the ball would
    // sink into the corner or float off it, and its zero dot product with the edge axis rules out
    // sideways drift.
    const Vecteur3D rayon = Somme(CentreDessine(), arete, -1.0);
    EXPECT_NEAR(Norme(rayon), m_ballon->m_rayon, 1e-5);
    EXPECT_NEAR(rayon.x * axeArete.x + rayon.y * axeArete.y + rayon.z * axeArete.z, 0.0, 1e-6);
    // The assertion leaves the test if the arc stage never ends, since this loop has no limit of
    // its own.
    ASSERT_LT(dureeArc, 1000u);
  }
  EXPECT_EQ(m_ballon->m_angleArc, 0.0f);
  // Beside the edge: one radius ahead of it.
  const Vecteur3D centreFinal = CentreDessine();
  AttendreProche(&centreFinal, Somme(arete, r.direction, m_ballon->m_rayon), 1e-5f);
  // About 0.206 s of arc at 16 ms a frame.
  EXPECT_GE(dureeArc, 192u);
  EXPECT_LE(dureeArc, 224u);

  // The last stage brings the ball down to the centre of the cell ahead and below. Gravity now
  // points back at the face just passed, and the old gravity is the new direction.
  JouerTantQue(16, [&] { return m_ballon->m_enDescente; });
  AttendreExact(m_ballon->GetPosition(), Somme(Somme(CELLULE, r.direction), r.pesenteur));
  AttendreExact(m_ballon->GetPesenteur(), Oppose(r.direction));
  AttendreExact(m_ballon->GetDirection(), r.pesenteur);
  // The arc's offset must be gone by the end, or the ball would go on being drawn away from its
  // cell.
  AttendreExact(m_ballon->m_decalage, Vecteur3D(0, 0, 0));
  // The stage stays at 4 once the move is over; m_enDescente is what tells whether a descent is
  // under way.
  EXPECT_EQ(m_ballon->m_etapeDescente, 4);
}

INSTANTIATE_TEST_SUITE_P(Reperes, BallonRepere, ::testing::ValuesIn(REPERES), NomDuRepere);

// ---- Turn ----

struct CasTourne {
  Vecteur3D pesenteur;
  Vecteur3D direction;
  // 1 turns the direction to gravity x direction, -1 to the opposite: for gravity -Z and direction
  // +X, 1 gives -Y and -1 gives +Y.
  int sens;
  Vecteur3D attendue;
};

void PrintTo(const CasTourne& cas, std::ostream* flux) {
  *flux << "pesenteur " << EnClair(cas.pesenteur) << ", direction " << EnClair(cas.direction) << ", sens " << cas.sens;
}

class BallonTourne : public BallonTest, public ::testing::WithParamInterface<CasTourne> {};

TEST_P(BallonTourne, QuartDeTourAutourDeLaPesenteur) {
  const CasTourne& cas = GetParam();
  Placer(CELLULE, cas.pesenteur, cas.direction);
  m_ballon->Tourne(cas.sens);
  // Exact equality: a quarter turn must give a clean axis, because this direction is later added
  // to cell positions and any residue from a cosine would push the ball off the grid.
  AttendreExact(m_ballon->GetDirection(), cas.attendue);
  AttendreExact(m_ballon->GetPesenteur(), cas.pesenteur);
  AttendreExact(m_ballon->GetPosition(), CELLULE);
  // Three more quarter turns the same way come back to the start.
  for (int i = 0; i < 3; ++i) m_ballon->Tourne(cas.sens);
  AttendreExact(m_ballon->GetDirection(), cas.direction);
}

INSTANTIATE_TEST_SUITE_P(
    Sens, BallonTourne,
    ::testing::Values(CasTourne{{0, 0, -1}, {1, 0, 0}, 1, {0, -1, 0}}, CasTourne{{0, 0, -1}, {1, 0, 0}, -1, {0, 1, 0}},
                      CasTourne{{0, 0, -1}, {0, 1, 0}, 1, {1, 0, 0}}, CasTourne{{1, 0, 0}, {0, 0, 1}, 1, {0, -1, 0}},
                      CasTourne{{0, 1, 0}, {1, 0, 0}, -1, {0, 0, 1}}, CasTourne{{0, 0, 1}, {1, 0, 0}, 1, {0, 1, 0}}));

// ---- Falls ----

struct CasChute {
  Vecteur3D depart;
  Vecteur3D pesenteur;
  int hauteur;  // cells
  // The start plus the height times gravity: from z = 10, three cells along -Z end at z = 7.
  Vecteur3D arrivee;
};

void PrintTo(const CasChute& cas, std::ostream* flux) {
  *flux << cas.hauteur << " cases depuis " << EnClair(cas.depart) << ", pesenteur " << EnClair(cas.pesenteur);
}

class BallonChute : public BallonTest, public ::testing::WithParamInterface<CasChute> {};

TEST_P(BallonChute, TombePileSurLaCaseVisee) {
  const CasChute& cas = GetParam();
  // Shifting the coordinates round by one moves the single non-zero one to another axis: (0, 0,
  // -1) gives (-1, 0, 0).
  const Vecteur3D direction(cas.pesenteur.z, cas.pesenteur.x, cas.pesenteur.y);  // any perpendicular axis
  Placer(cas.depart, cas.pesenteur, direction);
  const Quaternion* orientation = m_ballon->m_orientation;
  // The number is copied because orientation points at the ball's live quaternion, read again
  // after the fall.
  const float wDepart = orientation->GetW();
  m_ballon->Chute(cas.hauteur);
  EXPECT_TRUE(m_ballon->m_enChute);
  EXPECT_FALSE(m_ballon->m_ombreVisible);
  // Chute only sets the fall up: the distance, the landing cell and the hidden shadow. The
  // position changes from the next frame on.
  EXPECT_EQ(m_ballon->m_resteChute, static_cast<float>(cas.hauteur));
  AttendreExact(m_ballon->m_finChute, cas.arrivee);
  AttendreExact(m_ballon->GetPosition(), cas.depart);

  const Uint32 duree = JouerTantQue(16, [&] { return m_ballon->m_enChute; });
  // The fall runs at the same 6 cells per second as a step: 3 cells take 500 ms, so 32 frames of
  // 16 ms, 512 ms. The final snap then removes the overshoot.
  EXPECT_EQ(duree, DureeAttendue(cas.hauteur, 16));
  AttendreExact(m_ballon->GetPosition(), cas.arrivee);
  EXPECT_NE(orientation->GetW(), wDepart);  // it spins on the way down
  EXPECT_NEAR(NormeQuaternion(orientation), 1.0, 1e-5);
}

INSTANTIATE_TEST_SUITE_P(Hauteurs, BallonChute,
                         ::testing::Values(CasChute{{5, 5, 10}, {0, 0, -1}, 3, {5, 5, 7}},
                                           CasChute{{105, 100, 100}, {1, 0, 0}, 2, {107, 100, 100}},
                                           CasChute{{100, 110, 100}, {0, -1, 0}, 18, {100, 92, 100}},
                                           CasChute{{100, 100, 101}, {0, 0, 1}, 1, {100, 100, 102}}));

TEST_F(BallonTest, LaChuteMortelleRetrecitLeBallonEnTombant) {
  const Vecteur3D pesenteur(0, 0, -1);
  Placer(CELLULE, pesenteur, Vecteur3D(1, 0, 0));
  const float rayonDepart = m_ballon->m_rayon;
  // The starting call already shrinks and moves by the previous frame's 10 ms.
  m_ballon->MortParChute();
  EXPECT_TRUE(m_ballon->m_enChute);
  EXPECT_FALSE(m_ballon->m_ombreVisible);
  EXPECT_EQ(m_ballon->m_chuteMortelle, 1);
  // 10 ms at 6 cells per second is 0.06 cell, and the radius loses 0.11 per second, hence 0.0011.
  AttendreProche(m_ballon->GetPosition(), Somme(CELLULE, pesenteur, 0.06), 1e-5f);
  EXPECT_NEAR(m_ballon->m_rayon, rayonDepart - 0.0011f, 1e-6f);

  Image(10);
  // One move a frame: the ordinary fall does not run on top of it.
  AttendreProche(m_ballon->GetPosition(), Somme(CELLULE, pesenteur, 0.12), 1e-5f);
  EXPECT_NEAR(m_ballon->m_rayon, rayonDepart - 0.0022f, 1e-6f);

  // The 20 ms are the starting call's 10 and the frame just played. From 0.15, 136 reductions of
  // 0.0011 bring the radius to 0.0004; the bounds leave room for float rounding.
  const Uint32 duree = 20 + JouerTantQue(10, [&] { return m_ballon->m_rayon > 0.0005f; });
  EXPECT_GE(duree, 1340u);
  EXPECT_LE(duree, 1370u);
  const Vecteur3D finale = *m_ballon->GetPosition();
  EXPECT_NEAR(finale.z, CELLULE.z - duree * 0.006, 1e-3);
  const float rayonFinal = m_ballon->m_rayon;
  EXPECT_GT(rayonFinal, 0.0f);
  // Once the radius is almost nil the ball stops moving and shrinking, but the fall flags stay
  // set: a fatal fall does not end by itself as an ordinary one does.
  for (int i = 0; i < 10; ++i) Image(10);
  AttendreExact(m_ballon->GetPosition(), finale);
  EXPECT_EQ(m_ballon->m_rayon, rayonFinal);
  EXPECT_TRUE(m_ballon->m_enChute);
  EXPECT_EQ(m_ballon->m_chuteMortelle, 1);
}

TEST_F(BallonTest, LaChuteMortelleNeLaissePasUnRayonNegatif) {
  Placer(CELLULE, Vecteur3D(0, 0, -1), Vecteur3D(1, 0, 0));
  m_ballon->MortParChute();
  // At 40 ms a frame (0.0044 a frame) the radius goes from 0.0037 straight past zero.
  for (int i = 0; i < 60; ++i) {
    Image(40);
    ASSERT_GT(m_ballon->m_rayon, 0.0f) << "frame " << i;
  }
  // The floor is reached on the 34th of the 60 frames, and the remaining ones leave it there. The
  // radius stays positive throughout.
  EXPECT_EQ(m_ballon->m_rayon, 0.00001f);
}

// ---- Burst ----

TEST_F(BallonTest, LaCrevaisonDureUnPeuMoinsDUneSeconde) {
  Placer(CELLULE, Vecteur3D(0, 0, -1), Vecteur3D(1, 0, 0));
  m_ballon->Creve(true);
  EXPECT_TRUE(m_ballon->m_enCrevaison);
  EXPECT_FALSE(m_ballon->m_creve);
  EXPECT_FLOAT_EQ(m_ballon->m_rayon, 0.15f);  // the first call only starts it
  Image(10);
  // A burst takes 0.1 per second off the radius and 1 per second off the elasticity.
  EXPECT_NEAR(m_ballon->m_rayon, 0.149f, 1e-6f);
  EXPECT_NEAR(m_ballon->m_elasticite, 2.99f, 1e-6f);

  // 90 or 91 frames of 10 ms, as float rounding falls around 0.06.
  const Uint32 duree = 10 + JouerTantQue(10, [&] { return m_ballon->m_enCrevaison; });
  EXPECT_GE(duree, 900u);
  EXPECT_LE(duree, 910u);
  // m_creve turns true only when the burst is over, here as the radius passes below 0.06.
  EXPECT_TRUE(m_ballon->m_creve);
  EXPECT_LT(m_ballon->m_rayon, 0.06f);
  EXPECT_GT(m_ballon->m_rayon, 0.059f);
  EXPECT_NEAR(m_ballon->m_elasticite, 3.0 - duree * 0.001, 1e-5);
  AttendreExact(m_ballon->GetPosition(), CELLULE);
}

TEST_F(BallonTest, CreverPendantLaChuteMortelleVaJusquAuRayonNul) {
  Placer(CELLULE, Vecteur3D(0, 0, -1), Vecteur3D(1, 0, 0));
  m_ballon->MortParChute();
  m_ballon->Creve(false);
  // During a fatal fall the 0.06 threshold does not stop the burst; the radius has to run out. The
  // starting call left 0.1489, so at 0.0021 a frame this takes about 71 frames.
  while (m_ballon->m_enCrevaison) {
    Image(10);
    ASSERT_GT(m_ballon->m_rayon, 0.0f);
    // The last frame ends the burst and sets m_creve at once, so the flag can only be checked
    // while the burst still runs.
    if (m_ballon->m_enCrevaison) {
      // Past the ordinary end of a burst, it goes on.
      EXPECT_FALSE(m_ballon->m_creve);
    }
  }
  EXPECT_TRUE(m_ballon->m_creve);
  // Both shrink it by 0.0021 a frame: from 0.15 the last frame takes it below zero.
  EXPECT_EQ(m_ballon->m_rayon, 0.00001f);
  Image(10);
  EXPECT_EQ(m_ballon->m_rayon, 0.00001f);
  EXPECT_FALSE(m_ballon->m_enCrevaison);
}

TEST_F(BallonTest, LElasticiteNeDevientJamaisNegative) {
  Placer(CELLULE, Vecteur3D(0, 0, -1), Vecteur3D(1, 0, 0));
  m_ballon->m_rayon = 3.5f;  // a burst long enough to wear the elasticity away
  m_ballon->Creve(false);
  // 4 seconds are played, but the elasticity of 3 is used up after 3, so the last second tests the
  // floor at 0. The radius is then still about 3.1, far from the end of the burst.
  for (int i = 0; i < 40; ++i) Image(100);
  EXPECT_TRUE(m_ballon->m_enCrevaison);
  EXPECT_EQ(m_ballon->m_elasticite, 0.0f);
}

// ---- Fade-out ----

TEST_F(BallonTest, LaDisparitionAtteintUnEnUneSeconde) {
  Placer(CELLULE, Vecteur3D(0, 0, -1), Vecteur3D(1, 0, 0));
  m_ballon->Disparait();
  EXPECT_TRUE(m_ballon->m_enDisparition);
  // The starting call already counts the previous frame's 10 ms.
  EXPECT_NEAR(m_ballon->m_fondu, 0.01f, 1e-6f);
  float fondu = m_ballon->m_fondu;
  Uint32 duree = 0;
  // The cap keeps a fade that never ends from hanging the test; the bounds on duree below would
  // then fail.
  while (m_ballon->m_enDisparition && duree < 2000) {
    Image(10);
    duree += 10;
    EXPECT_GT(m_ballon->m_fondu, fondu);
    fondu = m_ballon->m_fondu;
  }
  // The last increment is capped, so the fade ends at exactly 1 despite rounding.
  EXPECT_EQ(m_ballon->m_fondu, 1.0f);
  // With 0.01 already counted, 0.99 remains: 990 ms, give or take one frame for float rounding.
  EXPECT_GE(duree, 980u);
  EXPECT_LE(duree, 1000u);
  // A frame after the end must not push the fade past 1.
  Image(10);
  EXPECT_EQ(m_ballon->m_fondu, 1.0f);
}

}  // namespace
