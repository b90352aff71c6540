// Vector and quaternion arithmetic: the conventions every orientation of the game relies on.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "quaternion.h"
#include "vecteur3D.h"

namespace {

// Checks Vecteur3D and Quaternion against results small enough to work out by hand, so that a
// changed sign, order or scale shows up here. Quaternions are built and compared in the order w,
// x, y, z, and angles are in degrees. Several expectations fix conventions that callers could
// easily assume the other way round: the doubled normal, the side on which Mult places its
// argument, and the direction in which RotationDuVecteur turns.
const float RACINE_DEMI = std::sqrt(0.5f);  // cos 45 degrees = sin 45 degrees

void AttendreQuaternion(const Quaternion& q, float w, float x, float y, float z) {
  EXPECT_NEAR(q.GetW(), w, 1e-6f);
  EXPECT_NEAR(q.GetX(), x, 1e-6f);
  EXPECT_NEAR(q.GetY(), y, 1e-6f);
  EXPECT_NEAR(q.GetZ(), z, 1e-6f);
}

TEST(Vecteur3D, OperationsEnPlace) {
  Vecteur3D v(1.0f, 2.0f, 3.0f);
  const Vecteur3D w(0.5f, -1.0f, 2.0f);
  v.Ajoute(&w);
  EXPECT_FLOAT_EQ(v.x, 1.5f);
  EXPECT_FLOAT_EQ(v.y, 1.0f);
  EXPECT_FLOAT_EQ(v.z, 5.0f);
  v.Multiplie(2.0f);
  EXPECT_FLOAT_EQ(v.z, 10.0f);
  // The running value is (3, 2, 10) here; the three factors apply one per component and give (3,
  // 0, -10).
  v.Multiplie(1.0f, 0.0f, -1.0f);
  EXPECT_FLOAT_EQ(v.x, 3.0f);
  EXPECT_FLOAT_EQ(v.y, 0.0f);
  EXPECT_FLOAT_EQ(v.z, -10.0f);
  v.Comme(&w);
  EXPECT_TRUE(v.EstIdentique(&w));
}

TEST(Vecteur3D, EstIdentiqueSansTolerance) {
  const Vecteur3D a(1.0f, 2.0f, 3.0f);
  const Vecteur3D b(1.0f, 2.0f, 3.001f);
  const Vecteur3D c(1.0f, 2.0f, 3.0f);
  EXPECT_FALSE(a.EstIdentique(&b));
  EXPECT_TRUE(a.EstIdentique(&c));
}

// The edges (1, 0, 0) and (0, 1, 0) have the cross product (0, 0, 1), yet z must be 2, so callers
// cannot take the result for a unit normal. The vector comes back on the heap and the caller
// deletes it.
TEST(Vecteur3D, CalcNormaleDoubleLeProduitVectoriel) {
  const Vecteur3D recepteur;
  Vecteur3D* n = recepteur.CalcNormale(Vecteur3D(0, 0, 0), Vecteur3D(1, 0, 0), Vecteur3D(0, 1, 0));
  EXPECT_FLOAT_EQ(n->x, 0.0f);
  EXPECT_FLOAT_EQ(n->y, 0.0f);
  EXPECT_FLOAT_EQ(n->z, 2.0f);
  delete n;
}

TEST(Vecteur3D, PrintfEcritLeFormatDuJeu) {
  testing::internal::CaptureStdout();
  Vecteur3D(1.0f, 2.0f, 3.0f).Printf();
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "\tx: 1.000000\ty: 2.000000\tz:3.000000\n");
}

// The zeros include w, so a default quaternion is not the identity (1, 0, 0, 0) and must be set
// before it stands for a rotation.
TEST(Quaternion, ParDefautToutEstNul) {
  const Quaternion q;
  AttendreQuaternion(q, 0, 0, 0, 0);
}

struct CasEuler {
  float a, b, c;
  float w, x, y, z;
};

class EulerConnus : public testing::TestWithParam<CasEuler> {};

TEST_P(EulerConnus, DonneLaRotationAttendue) {
  const CasEuler& cas = GetParam();
  Quaternion q;
  q.EulerToQuat(cas.a, cas.b, cas.c);
  AttendreQuaternion(q, cas.w, cas.x, cas.y, cas.z);
}

// Each case turns about one axis at most and expects the cosine and sine of half the angle: 180
// degrees about Z gives w = cos 90 = 0 and z = sin 90 = 1. The order in which several angles
// combine is not pinned by this table.
INSTANTIATE_TEST_SUITE_P(Quaternion, EulerConnus,
                         testing::Values(CasEuler{0, 0, 0, 1, 0, 0, 0},
                                         CasEuler{90, 0, 0, RACINE_DEMI, RACINE_DEMI, 0, 0},
                                         CasEuler{0, 90, 0, RACINE_DEMI, 0, RACINE_DEMI, 0},
                                         CasEuler{0, 0, 90, RACINE_DEMI, 0, 0, RACINE_DEMI},
                                         CasEuler{0, 0, 180, 0, 0, 0, 1}),
                         [](const testing::TestParamInfo<CasEuler>& info) {
                           const CasEuler& c = info.param;
                           // Test names accept only letters, digits and underscores, and must be
                           // unique: a negative angle would break the first rule, and two angles
                           // with the same whole part the second.
                           return "X" + std::to_string(static_cast<int>(c.a)) + "_Y" +
                                  std::to_string(static_cast<int>(c.b)) + "_Z" + std::to_string(static_cast<int>(c.c));
                         });

TEST(Quaternion, MultComposeLArgumentAGauche) {
  // q = 90 degrees about X, p = 90 degrees about Z: q.Mult(p) leaves p * q in q (X first, then Z).
  Quaternion q;
  q.EulerToQuat(90, 0, 0);
  Quaternion p;
  p.EulerToQuat(0, 0, 90);
  q.Mult(&p);
  AttendreQuaternion(q, 0.5f, 0.5f, 0.5f, 0.5f);

  Quaternion r;
  r.EulerToQuat(0, 0, 90);
  Quaternion s;
  s.EulerToQuat(90, 0, 0);
  r.Mult(&s);  // q * p: the other order
  AttendreQuaternion(r, 0.5f, 0.5f, -0.5f, 0.5f);
}

TEST(Quaternion, MultNormaliseLeResultat) {
  Quaternion q(2.0f, 0.0f, 0.0f, 0.0f);
  const Quaternion p(3.0f, 0.0f, 0.0f, 0.0f);
  // The raw product has w = 2 * 3 = 6; the expected 1 shows that Mult rescales to unit length.
  q.Mult(&p);
  AttendreQuaternion(q, 1, 0, 0, 0);
}

TEST(Quaternion, AngleEtAxe) {
  Quaternion q(RACINE_DEMI, 0.0f, 0.0f, RACINE_DEMI);
  EXPECT_NEAR(q.GetAngle(), 90.0f, 1e-3f);
  const Vecteur3D* axe = q.GetAxe();
  EXPECT_NEAR(axe->x, 0.0f, 1e-6f);
  EXPECT_NEAR(axe->y, 0.0f, 1e-6f);
  EXPECT_NEAR(axe->z, 1.0f, 1e-6f);
}

TEST(Quaternion, IdentiteSansNombreInvalide) {
  // No rotation: angle 0 with a usable unit axis; w a hair above 1 still gives a number.
  Quaternion q(1.0000001f, 0.0f, 0.0f, 0.0f);
  EXPECT_FLOAT_EQ(q.GetAngle(), 0.0f);
  const Vecteur3D* axe = q.GetAxe();
  EXPECT_FALSE(std::isnan(axe->x) || std::isnan(axe->y) || std::isnan(axe->z));
  EXPECT_FLOAT_EQ(axe->x * axe->x + axe->y * axe->y + axe->z * axe->z, 1.0f);
}

TEST(Quaternion, ConjugueInverseSigneDesZeros) {
  Quaternion q(1.0f, 0.0f, 2.0f, -3.0f);
  q.Conjugue();
  // EXPECT_FLOAT_EQ takes -0 and 0 as equal, so only the sign bit can show that the zero x was
  // negated too.
  EXPECT_TRUE(std::signbit(q.GetX()));
  EXPECT_FLOAT_EQ(q.GetY(), -2.0f);
  EXPECT_FLOAT_EQ(q.GetZ(), 3.0f);
  EXPECT_FLOAT_EQ(q.GetW(), 1.0f);
}

TEST(Quaternion, InverseEtUnite) {
  Quaternion q(0.0f, 0.0f, 2.0f, 0.0f);
  // The inverse is the conjugate divided by the sum of squares: y = -2 / 4 = -0.5.
  q.Inverse();
  AttendreQuaternion(q, 0, 0, -0.5f, 0);
  Quaternion u(0.0f, 3.0f, 0.0f, 4.0f);
  u.Unite();
  AttendreQuaternion(u, 0, 0.6f, 0, 0.8f);
  EXPECT_FLOAT_EQ(u.GetMagnitude(), 1.0f);
}

TEST(Quaternion, PlusMoinsEchelle) {
  Quaternion q(1, 2, 3, 4);
  const Quaternion p(0.5f, 0.5f, 0.5f, 0.5f);
  q.Plus(&p);
  AttendreQuaternion(q, 1.5f, 2.5f, 3.5f, 4.5f);
  q.Moins(&p);
  q.Echelle(2.0f);
  AttendreQuaternion(q, 2, 4, 6, 8);
  EXPECT_FLOAT_EQ(q.GetNorme(), 4 + 16 + 36 + 64);
}

TEST(Quaternion, RotationDuVecteurTourneParLInverse) {
  Quaternion q;
  q.EulerToQuat(0, 0, 90);  // 90 degrees about Z
  Vecteur3D v(1.0f, 0.0f, 0.0f);
  // A counter-clockwise quarter turn about Z would send (1, 0, 0) to (0, 1, 0); the expected y of
  // -1 is the opposite turn.
  q.RotationDuVecteur(&v);
  EXPECT_NEAR(v.x, 0.0f, 1e-6f);
  EXPECT_NEAR(v.y, -1.0f, 1e-6f);
  EXPECT_NEAR(v.z, 0.0f, 1e-6f);
}

TEST(Quaternion, PrintEcritLesComposantes) {
  testing::internal::CaptureStdout();
  Quaternion(1.0f, 0.5f, 0.25f, 2.0f).Print();
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "Quaternion is 0.5 0.25 2 w is 1\n");
}

}  // namespace
