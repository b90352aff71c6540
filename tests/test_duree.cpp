// Long play: a level set up when the clock is far from zero behaves as one set up at the start.
#include <gtest/gtest.h>

#include "camera.h"
#include "horloge.h"

namespace {

const Uint32 UNE_HEURE = 3600000;  // milliseconds
const Uint32 IMAGE = 10;           // milliseconds

// The engine starts the opening fly-over right after making the camera, before any update: its first
// frame moves the orbit by one frame's worth, however long the program has been running.
TEST(Duree, LeSurvolDUnNiveauPrepareTardPartDeFace) {
  float angles[2] = {0.0f, 0.0f};
  const Uint32 debuts[2] = {0, UNE_HEURE};
  for (int i = 0; i < 2; ++i) {
    SimulerTicks(debuts[i]);
    Camera camera;
    camera.Survoler(false);
    camera.Maj(debuts[i] + IMAGE);
    angles[i] = camera.m_angleSurvol;
  }
  TicksReels();
  EXPECT_GT(angles[0], 0.0f);
  EXPECT_LT(angles[0], 1.0f);  // degrees: 10 ms of orbit
  EXPECT_FLOAT_EQ(angles[1], angles[0]);
}

}  // namespace
