#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/tween/tweens.h"
#include "support/engine_fixture.h"

namespace tweentest {

// Frames of a quarter second: binary-exact, so loop and sequence boundaries land on frames.
inline constexpr double kDt = 0.25;

class TweenTest : public testing_support::EngineTest {
 protected:
  // Advances by `frames` quarter-second frames.
  void Frames(int frames) { Step(frames, kDt); }

  // A linear tween of `value` to `to`.
  engine::TweenPtr Float(float to, float duration) {
    return engine::Tweens::To<float>([this] { return value; }, [this](float v) {
             value = v;
             ++sets;
           }, to, duration)->SetEase(engine::Ease::Linear);
  }

  // A callback that records `name` in `events`.
  engine::TweenCallback Note(std::string name) {
    return [this, name] { events.push_back(name); };
  }

  float value = 0.0f;
  int sets = 0;
  std::vector<std::string> events;
};

}  // namespace tweentest
