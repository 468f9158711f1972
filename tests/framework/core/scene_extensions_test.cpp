/*
 * Tests scene helpers of two kinds. The LookAt2D tests turn an object about the vertical axis,
 * over time or at once, and measure the angle from its starting direction. The animator tests
 * query the state that is playing and compare name and tag hashes against it. Both need stepped
 * frames, for the tween to advance and for the animator to enter its first state.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/anim/animator.h"
#include "engine/anim/animator_controller.h"
#include "engine/anim/state_hash.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "framework/core/common_extension.h"
#include "framework/core/extension_class.h"
#include "support/engine_fixture.h"

namespace {
using engine::Vector3;

class LookAt2DTweenTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    mover = engine::GameObject::New("Mover")->transform();
    mover->set_position({0, 5, 0});
  }
  // The angle is unsigned, from 0 to 180 degrees, so it cannot tell left from right. The tween
  // test also checks forward().x for that reason.
  float TurnedDegrees() const { return Vector3::Angle(Vector3::forward(), mover->forward()); }

  engine::Transform* mover = nullptr;
};

TEST_F(LookAt2DTweenTest, TurnsAboutTheVerticalOverTheTweenTime) {
  // The target is far above: only its x and z count, so the mover never tilts.
  auto tween = CommonExtension::LookAt2D(mover, Vector3(10, 100, 0), 1.0f);
  ASSERT_NE(tween, nullptr);
  // The bounds below are wide on purpose: they show that the turn is under way without fixing the
  // easing curve.
  Step(30);  // half the time
  float half = TurnedDegrees();
  EXPECT_GT(half, 5.0f);
  EXPECT_LT(half, 85.0f);
  // This makes 66 frames against the 60 that a one-second tween needs, so it has finished by now.
  // The target lies along +x once height is dropped, which is 90 degrees from the starting +z.
  Step(36);
  EXPECT_NEAR(TurnedDegrees(), 90.0f, 0.1f);
  EXPECT_NEAR(mover->forward().x, 1.0f, 1e-3f);
  EXPECT_NEAR(mover->forward().y, 0.0f, 1e-4f);
  EXPECT_NEAR(mover->position().y, 5.0f, 1e-6f);
}

TEST_F(LookAt2DTweenTest, ImmediateFormMatchesTheTweensEnd) {
  engine::Transform* target = engine::GameObject::New("Target")->transform();
  // From (0,5,0) the flattened direction is (-3,0,-3), halfway between -x and -z, which is 135
  // degrees from +z.
  target->set_position({-3, -40, -3});
  CommonExtension::LookAt2D(mover, target);
  EXPECT_NEAR(TurnedDegrees(), 135.0f, 0.1f);
  EXPECT_NEAR(mover->forward().y, 0.0f, 1e-4f);
}

TEST_F(LookAt2DTweenTest, NullTransformIsLoggedNotFatal) {
  CommonExtension::LookAt2D(nullptr, Vector3(1, 0, 0), 1.0f);
  Step(2);
  // A lower bound, since both the call and the frames after it may log.
  EXPECT_GE(log->Count(engine::LogType::Error), 1);
}

// A base layer with "Run" (tagged "Moving") as its first state, and "Idle".
class AnimatorStateInfoTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    auto* controller = world->CreateObject<engine::AnimatorController>();
    // The state added first is the one that plays, so Run must come before Idle.
    controller->AddState("Run", 0.5f, true).tag = "Moving";
    controller->AddState("Idle", 1.0f, true);
    animator = engine::GameObject::New("Hero")->AddComponent<engine::Animator>();
    animator->set_runtimeAnimatorController(controller);
    // Without a frame the animator would not yet have entered its first state when the test
    // queries it.
    Step();
  }
  engine::Animator* animator = nullptr;
};

TEST_F(AnimatorStateInfoTest, NameMatchesShortOrFullPathAndTagMatchesItsHash) {
  struct Case {
    const char* text;
    bool isName;
    bool isTag;
  };
  // Run is the current state, so neither form of Idle matches. A tag does not count as a name, nor
  // a name as a tag, and the hash of an empty string matches neither.
  const Case cases[] = {{"Run", true, false},
                        {"Base Layer.Run", true, false},
                        {"Idle", false, false},
                        {"Base Layer.Idle", false, false},
                        {"Moving", false, true},
                        {"", false, false}};
  engine::AnimatorStateInfo state = animator->GetCurrentAnimatorStateInfo(0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    int hash = engine::StateNameHash(c.text);
    EXPECT_EQ(ExtensionClass::HIsName(state, hash), c.isName);
    EXPECT_EQ(ExtensionClass::HIsTag(state, hash), c.isTag);
  }
}

}  // namespace
