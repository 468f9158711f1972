#pragma once
#include <cstdint>

namespace engine {

// Measures elapsed engine-clock time (virtual in headless runs), so song clocks are repeatable.
class Stopwatch {
 public:
  void Start();
  void Stop();
  void Reset();
  void Restart();
  bool IsRunning() const { return running_; }
  double ElapsedSeconds() const;
  int64_t ElapsedMilliseconds() const;
  int64_t ElapsedMicros() const;
  static Stopwatch StartNew();

 private:
  static int64_t Now();
  bool running_ = false;
  int64_t startMicros_ = 0;
  int64_t accumulated_ = 0;
};

}  // namespace engine
