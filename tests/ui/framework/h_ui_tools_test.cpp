/*
 * Checks the helpers that switch UI objects on and off: after a delay, by moving canvases between
 * render layers, and by fading canvas groups. The fixture runs one frame first so that the frame
 * time is already settled, and the tests then count frames to see when a change takes hold. Calls
 * with a null object or an unknown layer must log an error and change nothing.
 */
#include <gtest/gtest.h>

#include "engine/scene/transform.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "ui/framework/h_ui_tools.h"
#include "ui_framework_fixture.h"

namespace uifw_test {
namespace {

class UIToolsTest : public UIFrameworkTest {
 protected:
  void SetUp() override {
    UIFrameworkTest::SetUp();
    GameTools::Instance();
    Frames(1);  // the frame delta is kDt from here on
  }
};

struct DelayCase {
  float time;
  int framesBefore;  // frames that pass with the object unchanged
  friend void PrintTo(const DelayCase& c, std::ostream* os) { *os << c.time; }
};
class DelayedSwitchTest : public UIToolsTest, public ::testing::WithParamInterface<DelayCase> {};

// The object is checked before each frame and must be off after the last. For 0.3 s the deltas add
// up to 0.125, 0.25 and 0.375, so the third is the first to reach the delay and three frames pass.
// With zero or a negative delay no frame runs, so the switch happens within the call.
TEST_P(DelayedSwitchTest, SwitchesOnceTheSummedFrameTimesReachTheDelay) {
  auto* go = engine::GameObject::New("Later");
  H_UITools::DeleySetActive(go, GetParam().time, false);
  for (int i = 0; i < GetParam().framesBefore; ++i) {
    EXPECT_TRUE(go->activeSelf()) << "frame " << i;
    Frames(1);
  }
  EXPECT_FALSE(go->activeSelf());
}

// The starting frame's delta counts: 0.5 s is four deltas of 0.125 s.
INSTANTIATE_TEST_SUITE_P(Delays, DelayedSwitchTest,
                         ::testing::Values(DelayCase{0, 0}, DelayCase{-1, 0}, DelayCase{0.5f, 4},
                                           DelayCase{0.3f, 3}));

TEST_F(UIToolsTest, AMissingObjectIsLoggedAndNothingElseHappens) {
  H_UITools::DeleySetActive(nullptr, 0.5f, true);
  EXPECT_TRUE(log->Contains(engine::LogType::Error, "尝试SetActive失败:GameObect==null"));
  H_UITools::SetActive(nullptr, true);
  EXPECT_TRUE(log->Contains(engine::LogType::Error, "SetActive :True Error:GameObject Is Null"));
  GameTools::DelaySetActive(nullptr, 0, false);  // hands over to the same step
  // One error for each of the three calls, so handing over does not log twice.
  EXPECT_EQ(log->Count(engine::LogType::Error), 3);
}

TEST_F(UIToolsTest, CanvasesSwitchRenderLayersWithoutBeingDeactivated) {
  auto* go = engine::GameObject::New("Screen");
  auto* child = engine::GameObject::New("Inner");
  child->transform()->SetParent(go->transform(), false);
  auto* canvas = go->AddComponent<engine::Canvas>();
  auto* inner = child->AddComponent<engine::Canvas>();
  // The child is inactive from here on, so the checks below also show that a layer change reaches
  // inactive children.
  child->SetActive(false);
  H_UITools::ActiveUISingle(canvas, false);
  EXPECT_EQ(go->layer(), H_UITools::IgnoreDisplayLayer());
  EXPECT_EQ(child->layer(), H_UITools::IgnoreDisplayLayer());
  EXPECT_TRUE(go->activeSelf());
  H_UITools::ActiveUI(canvas, true);
  EXPECT_EQ(go->layer(), H_UITools::UILayer());
  // Showing the outer canvas leaves the inactive inner one on the hidden layer.
  EXPECT_EQ(inner->gameObject()->layer(), H_UITools::IgnoreDisplayLayer());
  H_UITools::SetLayer(go, "Effect");
  EXPECT_EQ(child->layer(), H_UITools::layerCache().at("Effect"));
  H_UITools::SetLayer(go, "NoSuchLayer");
  // The unknown name resolves to -1; the child keeps its earlier layer, so the call stops before
  // it writes anything.
  EXPECT_EQ(child->layer(), H_UITools::layerCache().at("Effect"));
  EXPECT_TRUE(log->Contains(engine::LogType::Error, "SetLayer: no render layer -1"));
}

TEST_F(UIToolsTest, GroupsHideByAFadeAndShowAtOnce) {
  auto* group = engine::GameObject::New("Group")->AddComponent<engine::CanvasGroup>();
  // Input is cut off at once while the alpha still stands at 1, so a group that is fading out can
  // no longer be clicked.
  H_UITools::ActiveUI(group, false, false);
  EXPECT_FALSE(group->interactable());
  EXPECT_FALSE(group->blocksRaycasts());
  EXPECT_FLOAT_EQ(group->alpha(), 1.0f);
  Frames(1);
  EXPECT_GT(group->alpha(), 0.0f);
  EXPECT_LT(group->alpha(), 1.0f);
  H_UITools::ActiveUI(group, true, false);  // stops the fade
  EXPECT_FLOAT_EQ(group->alpha(), 1.0f);
  EXPECT_TRUE(group->interactable());
  // Three frames are enough for a whole fade, as the hide below shows, so a fade still running
  // would have lowered the alpha by now.
  Frames(3);
  EXPECT_FLOAT_EQ(group->alpha(), 1.0f);
  H_UITools::ActiveUI(group, false, false);
  Frames(3);
  EXPECT_FLOAT_EQ(group->alpha(), 0.0f);
  H_UITools::ActiveUI(group, true, true);
  EXPECT_FLOAT_EQ(group->alpha(), 1.0f);
}

}  // namespace
}  // namespace uifw_test
