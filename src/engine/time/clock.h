#pragma once
#include <chrono>
#include <cstdint>

namespace engine {

// The one source of time. Virtual clocks move only when the driver advances them, so headless
// runs and tests are deterministic; real clocks follow the machine's steady clock.
class Clock {
 public:
  enum class Mode { Virtual, Real };
  explicit Clock(Mode mode = Mode::Virtual);

  Mode mode() const { return mode_; }
  int64_t NowMicros() const;
  double NowSeconds() const { return static_cast<double>(NowMicros()) * 1e-6; }
  // Virtual clocks only; ignored by real clocks.
  void Advance(int64_t micros);
  void AdvanceSeconds(double seconds);

 private:
  Mode mode_;
  int64_t virtualMicros_ = 0;
  std::chrono::steady_clock::time_point realStart_;
};

}  // namespace engine
