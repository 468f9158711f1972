/*
 * Counts time in whole microseconds, from a counter moved by Advance or from the steady clock
 * since construction.
 */
#include "engine/time/clock.h"

#include <cmath>

namespace engine {

Clock::Clock(Mode mode) : mode_(mode), realStart_(std::chrono::steady_clock::now()) {}

int64_t Clock::NowMicros() const {
  if (mode_ == Mode::Virtual) return virtualMicros_;
  return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() -
                                                               realStart_)
      .count();
}

void Clock::Advance(int64_t micros) {
  // Zero and negative steps are dropped, so virtual time cannot run backwards.
  if (mode_ == Mode::Virtual && micros > 0) virtualMicros_ += micros;
}

void Clock::AdvanceSeconds(double seconds) {
  // Rounding keeps a product just under a whole microsecond from losing it.
  Advance(static_cast<int64_t>(std::llround(seconds * 1e6)));
}

}  // namespace engine
