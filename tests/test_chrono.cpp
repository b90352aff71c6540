// The countdown of an attempt, driven by simulated time.
#include <gtest/gtest.h>

#include "chrono.h"
#include "horloge.h"

namespace {

// Checks a countdown that falls from 1 to 0 over 30 000 ms after Depart. Each test starts with the
// simulated clock at 5000, moves it with SimulerTicks and reads TempsRestant, so no real waiting
// is involved. TearDown returns to real ticks so that later tests are unaffected.
class ChronoSimule : public testing::Test {
 protected:
  void SetUp() override { SimulerTicks(5000); }
  void TearDown() override { TicksReels(); }
};

TEST_F(ChronoSimule, AvantLeDepartToutLeTempsReste) {
  Chrono chrono;
  SimulerTicks(500000);
  EXPECT_FLOAT_EQ(chrono.TempsRestant(), 1.0f);
  EXPECT_FALSE(chrono.estParti());
}

TEST_F(ChronoSimule, DecroitLineairementPuisResteANul) {
  struct Cas {
    Uint32 apres;  // milliseconds after Depart
    float restant;
  };
  const Cas cas[] = {{0, 1.0f}, {15000, 0.5f}, {29999, 1.0f / 30000}, {30000, 0.0f}, {40000, 0.0f}};
  Chrono chrono;
  chrono.Depart();
  EXPECT_TRUE(chrono.estParti());
  for (const Cas& c : cas) {
    SimulerTicks(5000 + c.apres);
    EXPECT_NEAR(chrono.TempsRestant(), c.restant, 1e-6f) << c.apres << " ms";
  }
}

TEST_F(ChronoSimule, StopFigeLaDerniereValeur) {
  Chrono chrono;
  chrono.Depart();
  SimulerTicks(15000);
  chrono.TempsRestant();  // the game reads it every frame
  chrono.Stop();
  // 10 000 ms have passed since Depart at 5000, which leaves two thirds.
  EXPECT_NEAR(chrono.TempsRestant(), 1.0f - 10000.0f / 30000.0f, 1e-6f);
  SimulerTicks(60000);
  EXPECT_NEAR(chrono.TempsRestant(), 0.6666667f, 1e-6f);
}

TEST_F(ChronoSimule, StopApresLaFinFigeUneValeurNegative) {
  Chrono chrono;
  chrono.Depart();
  SimulerTicks(5000 + 36000);
  EXPECT_FLOAT_EQ(chrono.TempsRestant(), 0.0f);  // computes -0.2 and answers 0
  chrono.Stop();
  // 1 - 36000 / 30000 is -0.2: the zero floor applies while running, not once stopped.
  EXPECT_NEAR(chrono.TempsRestant(), -0.2f, 1e-6f);
}

TEST_F(ChronoSimule, DepartRedemarreDuTempsPlein) {
  Chrono chrono;
  chrono.Depart();
  SimulerTicks(20000);
  chrono.Depart();
  EXPECT_FLOAT_EQ(chrono.TempsRestant(), 1.0f);
}

// The browser holds the clock while its page is hidden: the countdown waits, and takes up where it stopped
// once the clock is let go, the time held never counted.
TEST_F(ChronoSimule, HorlogeRetenueLeCompteAReboursAttend) {
  Chrono chrono;
  chrono.Depart();
  SimulerTicks(8000);
  EXPECT_NEAR(chrono.TempsRestant(), 1.0f - 3000.0f / 30000.0f, 1e-6f);
  RetenirTicks();
  EXPECT_TRUE(TicksRetenus());
  SimulerTicks(18000);  // ten seconds hidden
  RetenirTicks();       // a second hold changes nothing
  EXPECT_EQ(LireTicks(), 8000u);
  EXPECT_NEAR(chrono.TempsRestant(), 1.0f - 3000.0f / 30000.0f, 1e-6f);
  RelacherTicks();
  EXPECT_FALSE(TicksRetenus());
  EXPECT_EQ(LireTicks(), 8000u);
  RelacherTicks();  // nothing held: nothing changes
  SimulerTicks(18500);
  EXPECT_EQ(LireTicks(), 8500u);
  EXPECT_NEAR(chrono.TempsRestant(), 1.0f - 3500.0f / 30000.0f, 1e-6f);
  // Back to the real clock, the time held is forgotten.
  TicksReels();
  SimulerTicks(100);
  EXPECT_EQ(LireTicks(), 100u);
}

}  // namespace
