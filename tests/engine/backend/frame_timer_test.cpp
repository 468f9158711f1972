/*
 * Feeds clock readings to a frame timer and checks the delta each one yields.
 */
#include "engine/backend/frame_timer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace engine {
namespace {

TEST(FrameTimerTest, DeltasAreMeasuredNeverNegativeAndCapped) {
  struct Case {
    const char* name;
    std::vector<double> readings;  // after Start(10)
    std::vector<double> deltas;
  };
  // In the third case 9.5 gives 0, and 10.03 is then measured from 10.02, not from 9.5, which
  // would give a capped 0.1. After the stall the next delta counts from 15.0, so the lost time is
  // not paid out over later frames.
  const Case cases[] = {
      {"steady frames", {10.016, 10.032, 10.05}, {0.016, 0.016, 0.018}},
      {"a stall counts as the cap", {10.016, 15.0, 15.016}, {0.016, 0.1, 0.016}},
      {"a clock stepping back gives 0 and no long frame after",
       {10.02, 9.5, 10.03},
       {0.02, 0.0, 0.01}},
      {"a reading that is not a number gives 0", {10.01, std::nan(""), 10.02}, {0.01, 0.0, 0.01}},
  };
  for (const Case& c : cases) {
    FrameTimer timer(0.1);
    timer.Start(10.0);
    for (size_t i = 0; i < c.readings.size(); ++i)
      EXPECT_NEAR(timer.Tick(c.readings[i]), c.deltas[i], 1e-9) << c.name << " frame " << i;
  }
  // Without a start, the first frame starts the clock.
  FrameTimer fresh;
  EXPECT_EQ(fresh.Tick(3.0), 0.0);
  EXPECT_NEAR(fresh.Tick(3.05), 0.05, 1e-9);
}

}  // namespace
}  // namespace engine
