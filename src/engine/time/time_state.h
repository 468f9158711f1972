#pragma once
#include <cstdint>

#include "engine/time/clock.h"

namespace engine {

// Per-world frame timing. Totals are kept in microseconds or doubles, never as float sums.
struct TimeState {
  Clock* clock = nullptr;
  int64_t startMicros = 0;
  int frameCount = 0;
  float timeScale = 1.0f;
  double fixedDeltaTime = 0.02;
  double maximumDeltaTime = 1.0 / 3.0;
  double unscaledDeltaTime = 0;
  double deltaTime = 0;
  double time = 0;           // scaled seconds since start
  double unscaledTime = 0;   // unscaled seconds since start, at the frame's start
  double fixedTime = 0;      // scaled time of the last fixed step
  bool inFixedStep = false;
  // Wall clock: the UTC moment at which it was started and the clock reading at that moment.
  int64_t wallStartUnixMillis = 0;
  int64_t wallStartClockMicros = 0;
  int utcOffsetMinutes = 0;

  double RealtimeSinceStartup() const;

  // The state of the world whose frame is running; set by the world.
  static TimeState* Current();
  static void SetCurrent(TimeState* state);
};

}  // namespace engine
