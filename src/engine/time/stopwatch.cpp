/*
 * Sums engine time over start/stop spans: accumulated_ holds the finished spans, and startMicros_
 * marks the open one while running_ is set.
 */
#include "engine/time/stopwatch.h"

#include "engine/time/time_state.h"

namespace engine {

int64_t Stopwatch::Now() {
  TimeState* s = TimeState::Current();
  return s && s->clock ? s->clock->NowMicros() : 0;
}

void Stopwatch::Start() {
  // Starting again while running would move startMicros_ and lose the open span's time.
  if (running_) return;
  running_ = true;
  startMicros_ = Now();
}

void Stopwatch::Stop() {
  if (!running_) return;
  accumulated_ += Now() - startMicros_;
  running_ = false;
}

void Stopwatch::Reset() {
  running_ = false;
  accumulated_ = 0;
}

void Stopwatch::Restart() {
  Reset();
  Start();
}

int64_t Stopwatch::ElapsedMicros() const {
  // Adds the open span without closing it, so reading leaves the stopwatch running.
  return accumulated_ + (running_ ? Now() - startMicros_ : 0);
}
double Stopwatch::ElapsedSeconds() const { return static_cast<double>(ElapsedMicros()) * 1e-6; }
int64_t Stopwatch::ElapsedMilliseconds() const { return ElapsedMicros() / 1000; }

Stopwatch Stopwatch::StartNew() {
  Stopwatch s;
  s.Start();
  return s;
}

}  // namespace engine
