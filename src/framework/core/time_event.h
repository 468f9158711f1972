#pragma once
#include "framework/core/h_action.h"

namespace ZelkGameLibs {

// A timed-event record of the in-house library; nothing runs these.
struct TimeEvent {
  float delay = 0;
  H_Action<> action;
  int times = 0;
  float excuteTime = 0;
  float interval = 0;

  TimeEvent() = default;
  TimeEvent(float delay_, H_Action<> action_, int times_, float interval_)
      : delay(delay_), action(std::move(action_)), times(times_), interval(interval_) {}
  // The game's running time plus `delayTime`.
  void SetExcuteTime(float delayTime);
};

}  // namespace ZelkGameLibs
