/*
 * Checks the progress value that HSceneManager shows during a scene change and the moment its
 * finish callback runs. One test changes to a real scene; the other drives FollowLoad with a load
 * whose progress it sets by hand. Both step frame by frame, collect processValue and stop when the
 * callback has marked the fixture.
 */
#include "framework/resources/h_scene_manager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/content_scenes.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene_manager.h"
#include "engine/time/time.h"
#include "framework/tasks/game_tools.h"
#include "support/engine_fixture.h"

namespace {
// The bar is a sum of float steps of 0.03, so it is compared with a margin; values that must not
// move are compared exactly.
constexpr float kTolerance = 1e-4f;

class HSceneManagerTest : public testing_support::EngineTest {
 protected:
  // The base setup runs first, then the content scenes are installed so that a scene can be loaded
  // by name.
  void SetUp() override {
    EngineTest::SetUp();
    engine::ContentScenes::InstallIfUnset();
  }
  // processValue after each of up to `frames` frames, stopping after the frame of the callback.
  std::vector<float> RunUntilFinished(int frames) {
    // Stays empty if the callback has already run, since the loop tests finishedAtFrame before it
    // steps.
    std::vector<float> values;
    for (int i = 0; i < frames && finishedAtFrame < 0; ++i) {
      Step(1);
      values.push_back(HSceneManager::processValue());
    }
    return values;
  }
  H_Action<> Finish() {
    return [this] {
      finishedAtFrame = engine::Time::frameCount();
      sceneAtFinish = engine::SceneManager::GetActiveScene()->name();
    };
  }
  // Negative means the callback has not run; RunUntilFinished loops on that.
  int finishedAtFrame = -1;
  std::string sceneAtFinish;
};

TEST_F(HSceneManagerTest, ProgressClimbsOneStepAFrameAndTheCallbackPrecedesTheSwitch) {
  HSceneManager::processValue() = 0.7f;  // left from an earlier change
  const int start = engine::Time::frameCount();
  HSceneManager::ChangeScene("SampleScene10", Finish());
  EXPECT_EQ(HSceneManager::processValue(), 0.0f);  // the load has not moved yet

  std::vector<float> values = RunUntilFinished(60);
  // The engine's load runs ahead of the bar, so the bar climbs every frame: 34 steps reach 1.02.
  ASSERT_EQ(values.size(), 35u);
  // 33 steps give 0.99, still below 1, and the 34th gives 1.02. The 35th frame adds nothing and
  // runs the callback.
  for (size_t i = 0; i < 34; ++i) EXPECT_NEAR(values[i], 0.03f * static_cast<float>(i + 1), kTolerance) << i;
  EXPECT_LT(values[32], 1.0f);
  EXPECT_GE(values[33], 1.0f);
  EXPECT_EQ(values[34], values[33]);
  EXPECT_EQ(finishedAtFrame, start + 35);
  // The old scene is still active in the callback; the switch needs one more frame.
  EXPECT_EQ(sceneAtFinish, "Main");
  EXPECT_EQ(engine::SceneManager::GetSceneByName("SampleScene10"), nullptr);

  Step(1);
  EXPECT_EQ(engine::SceneManager::GetActiveScene()->name(), "SampleScene10");
  EXPECT_NE(engine::GameObject::Find("SceneRoot"), nullptr);
  EXPECT_GE(HSceneManager::processValue(), 1.0f);  // kept until the next change
  EXPECT_NE(GameTools::Instance(), nullptr);
}

TEST_F(HSceneManagerTest, TheBarNeverRunsAheadOfTheLoadByMoreThanOneStep) {
  auto load = std::make_shared<engine::AsyncOperation>();
  load->SetProgress(0.5f);
  bool activationAtFinish = false;
  H_Action<> finish = [&] {
    // Used as a counter here: one call takes it from -1 to 0, which also ends RunUntilFinished.
    ++finishedAtFrame;
    activationAtFinish = load->allowSceneActivation;
  };
  GameTools::StartToolCoroutine(HSceneManager::FollowLoad(load, finish));
  EXPECT_NEAR(HSceneManager::processValue(), 0.03f, kTolerance);  // the first step is inside the start

  std::vector<float> held = RunUntilFinished(30);
  // The bar steps on while it is below the load's 0.5. It passes from 0.48 to 0.51 at index 15 and
  // then holds there.
  for (size_t i = 0; i < 16; ++i) EXPECT_NEAR(held[i], 0.03f * static_cast<float>(i + 2), kTolerance) << i;
  for (size_t i = 16; i < held.size(); ++i) EXPECT_EQ(held[i], held[15]) << i;
  EXPECT_NEAR(held.back(), 0.51f, kTolerance);
  EXPECT_FALSE(load->allowSceneActivation);

  // Progress stays at 0.9 from here on, yet the bar runs past 1, so 0.9 is enough to finish.
  load->SetProgress(0.9f);
  std::vector<float> rest = RunUntilFinished(60);
  ASSERT_EQ(rest.size(), 18u);  // 17 steps from 0.51 reach 1.02, then the finishing step
  for (size_t i = 0; i < 17; ++i) EXPECT_NEAR(rest[i], 0.51f + 0.03f * static_cast<float>(i + 1), kTolerance) << i;
  EXPECT_EQ(rest[17], rest[16]);
  EXPECT_EQ(finishedAtFrame, 0);  // once
  EXPECT_TRUE(activationAtFinish);
  EXPECT_TRUE(load->allowSceneActivation);
}

}  // namespace
