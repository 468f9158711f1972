/*
 * Answers the static Time calls from the TimeState that SetCurrent installed on the calling
 * thread. S() makes that choice for each call and falls back to a default state, so the calls also
 * work when none is installed.
 */
#include "engine/time/time.h"

#include <algorithm>

#include "engine/time/time_state.h"

namespace engine {
namespace {
thread_local TimeState* g_current = nullptr;
TimeState& S() {
  // One instance serves all threads, unlike g_current. Values set here do not carry over to a
  // state installed later.
  static TimeState fallback;
  return g_current ? *g_current : fallback;
}
}  // namespace

TimeState* TimeState::Current() { return g_current; }
void TimeState::SetCurrent(TimeState* state) { g_current = state; }

double TimeState::RealtimeSinceStartup() const {
  if (!clock) return 0;
  return static_cast<double>(clock->NowMicros() - startMicros) * 1e-6;
}

float Time::deltaTime() {
  auto& s = S();
  return static_cast<float>(s.inFixedStep ? s.fixedDeltaTime : s.deltaTime);
}
float Time::unscaledDeltaTime() { return static_cast<float>(S().unscaledDeltaTime); }
float Time::time() { return static_cast<float>(S().inFixedStep ? S().fixedTime : S().time); }
float Time::unscaledTime() { return static_cast<float>(S().unscaledTime); }
double Time::timeAsDouble() { return S().time; }
double Time::unscaledTimeAsDouble() { return S().unscaledTime; }
float Time::realtimeSinceStartup() { return static_cast<float>(S().RealtimeSinceStartup()); }
double Time::realtimeSinceStartupAsDouble() { return S().RealtimeSinceStartup(); }
float Time::fixedDeltaTime() { return static_cast<float>(S().fixedDeltaTime); }
// The floor keeps the step above zero; a NaN also becomes 0.0001, since comparing with it is
// false.
void Time::set_fixedDeltaTime(float v) { S().fixedDeltaTime = std::max(0.0001f, v); }
float Time::fixedTime() { return static_cast<float>(S().fixedTime); }
float Time::timeScale() { return S().timeScale; }
// Negative scales become 0, which stands for stopped time.
void Time::set_timeScale(float v) { S().timeScale = std::max(0.0f, v); }
int Time::frameCount() { return S().frameCount; }
float Time::maximumDeltaTime() { return static_cast<float>(S().maximumDeltaTime); }

}  // namespace engine
