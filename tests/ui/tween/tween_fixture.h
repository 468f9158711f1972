/*
 * Base fixture for the tween tests, which steps the engine in fixed frames and converts seconds
 * into frame counts.
 */
#pragma once
#include <gtest/gtest.h>

#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "framework/tasks/game_tools.h"
#include "support/engine_fixture.h"

namespace uitween_test {

constexpr double kDt = 0.125;  // exact in binary, so times land on frames

class TweenTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // A fatal failure in SetUp makes gtest skip the test body.
    ASSERT_NE(GameTools::Instance(), nullptr);
    Step(1, kDt);
  }
  void Frames(int n) { Step(n, kDt); }
  // Adding 0.5 rounds to the nearest frame: 0.625 s gives 5 frames.
  void Seconds(double s) { Frames(static_cast<int>(s / kDt + 0.5)); }
  template <class T>
  T* Make(const char* name = "target") {
    return engine::GameObject::New(name)->AddComponent<T>();
  }
  static float X(const engine::Component* c) { return c->transform()->localPosition().x; }
};

}  // namespace uitween_test
