#pragma once
#include <utility>

#include "engine/tween/tween.h"

namespace engine {

// A tween with nothing to show that runs its call when it completes (Complete() included).
class DelayedCallTween : public Tween {
 public:
  void Init(float delay, TweenCallback call) {
    SetRawDuration(delay);
    call_ = std::move(call);
  }

 protected:
  bool Startup() override { return true; }
  void Apply(double, int, Drive) override {}
  void Completed() override { Fire(call_, "DelayedCall", epoch()); }
  bool TakesValueOptions() const override { return false; }
  void ResetForReuse() override {
    Tween::ResetForReuse();
    call_ = nullptr;
  }

 private:
  TweenCallback call_;
};

}  // namespace engine
