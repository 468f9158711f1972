/*
 * Base for the control tests: steps the engine in fixed frames and records events as "name@frame".
 * Note() makes the recording listeners, Names() strips the frames for tests that care only about
 * order, and Frame() builds the suffix for those that check timing.
 */
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/game_object.h"
#include "engine/time/time.h"
#include "engine/ui/events/event_data.h"
#include "framework/tasks/game_tools.h"
#include "support/engine_fixture.h"

namespace uicontrols_test {

constexpr double kDt = 0.125;  // exact in binary, so times land on frames

class ControlsTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    ASSERT_NE(GameTools::Instance(), nullptr);
    Step(1, kDt);
  }
  void Frames(int n) { Step(n, kDt); }
  // Remembers what happened and in which frame.
  H_Action<> Note(const std::string& what) {
    return [this, what] { calls.push_back(what + "@" + std::to_string(engine::Time::frameCount())); };
  }
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    // An entry without '@' is kept whole.
    for (const std::string& c : calls) names.push_back(c.substr(0, c.find('@')));
    return names;
  }
  static std::string Frame(int offset) { return "@" + std::to_string(engine::Time::frameCount() + offset); }
  template <class T>
  static bool Ticking(T* control, void (T::*hook)()) {
    // Builds a fresh delegate for the lookup, so a match depends on object and method, not on
    // identity.
    return GameTools::toolsUpdate().Contains(H_Action<>(control, hook));
  }

  engine::PointerEventData tap;
  std::vector<std::string> calls;
};

}  // namespace uicontrols_test
