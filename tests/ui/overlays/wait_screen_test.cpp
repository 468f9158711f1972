/*
 * Checks the wait overlay, which closes itself two seconds after its latest show, and the icon
 * that spins on it. The screen tests preload the view, show and hide it through UIHelper, and
 * watch the manager's time-out coroutine and a count of close callbacks. The icon tests run
 * without the UI framework, stepping a lone WaitIcon with chosen frame lengths and comparing its
 * angle after each frame.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/time/time.h"
#include "engine/ui/text/text.h"
#include "overlays_fixture.h"
#include "ui/framework/ui_manager.h"
#include "ui/overlays/ui_wait_screen.h"
#include "ui/overlays/wait_icon.h"

namespace overlays_test {
namespace {

class WaitScreenTest : public OverlaysTest {
 protected:
  void SetUp() override {
    OverlaysTest::SetUp();
    // Preloaded so that ShowWaitPanel finds a finished view and shows it at once, which lets the
    // tests measure time from the call.
    view = Preload<UI_WaitView>("UI_Wait");
    ASSERT_NE(view, nullptr);
    UIHelper::RegisterViewClose("UI_Wait", H_Action<>([this] { ++closes; }));
  }
  static bool Shown() { return UIHelper::IsShow("UI_Wait"); }
  static UI_WaitManager* Manager() { return ManagerOf<UI_WaitManager>("UI_Wait"); }

  UI_WaitView* view = nullptr;
  int closes = 0;
};

TEST_F(WaitScreenTest, HidesItselfTwoSecondsAfterItsLatestShow) {
  EXPECT_EQ(view->transform()->parent(), UIManager::GetRoot(105));
  UIHelper::ShowWaitPanel("loading songs");
  EXPECT_TRUE(Shown());
  EXPECT_TRUE(Manager()->Show);
  EXPECT_TRUE(view->GetComponentsInChildren<engine::Text>(true).empty());  // no text to show
  Seconds(1.5);
  // Restarts the two seconds: the first show would have ended at 2 s, the second ends at 1.5 + 2 =
  // 3.5 s.
  UIHelper::ShowWaitPanel("");
  Seconds(1.875);  // 3.375 s
  EXPECT_TRUE(Shown());
  Seconds(0.125);  // 3.5 s
  EXPECT_FALSE(Shown());
  EXPECT_FALSE(Manager()->Show);
  // A finished time-out must also drop its handle, or the manager would seem to have one pending.
  EXPECT_FALSE(Manager()->timeOutCoroutine);
  EXPECT_EQ(closes, 1);
}

TEST_F(WaitScreenTest, AHideBeforeTheTimeOutLeavesNothingToFireLater) {
  UIHelper::ShowWaitPanel("");
  Seconds(1);
  UIHelper::HideWaitPanel();
  EXPECT_FALSE(Shown());
  EXPECT_EQ(closes, 1);
  EXPECT_FALSE(Manager()->timeOutCoroutine);
  // Passes the moment at which the cancelled time-out would have fired; a second close would show
  // in the count.
  Seconds(2);
  EXPECT_FALSE(Shown());
  EXPECT_EQ(closes, 1);

  UIHelper::HideWaitPanel();  // not shown: the hide steps still run
  EXPECT_EQ(closes, 2);
}

TEST_F(WaitScreenTest, TheTimeOutCountsScaledTime) {
  engine::Time::set_timeScale(0.5f);
  UIHelper::ShowWaitPanel("");
  // At half speed, two scaled seconds last four unscaled ones, and 3.875 is one frame short of
  // that.
  Seconds(3.875);
  EXPECT_TRUE(Shown());
  Seconds(0.125);
  EXPECT_FALSE(Shown());
}

TEST_F(WaitScreenTest, OpeningAnotherScreenClosesIt) {
  UIHelper::ShowWaitPanel("");
  ASSERT_NE(Open("UI_Touch"), nullptr);
  EXPECT_FALSE(Shown());
  EXPECT_FALSE(Manager()->timeOutCoroutine);
}

TEST_F(WaitScreenTest, TheSpinnerTurnsWhileOpenAndStopsWhenClosed) {
  ASSERT_TRUE(view->frame);
  engine::Transform* spinner = view->frame->transform();
  UIHelper::ShowWaitPanel("");
  EXPECT_TRUE(view->frame->active);
  Frames(1);
  EXPECT_NEAR(spinner->localEulerAngles().z, 30, 1e-3);
  UIHelper::HideWaitPanel();
  EXPECT_FALSE(view->frame->active);
  const float stoppedAt = spinner->localEulerAngles().z;
  Frames(4);
  EXPECT_EQ(spinner->localEulerAngles().z, stoppedAt);
}

struct SpinCase {
  const char* name;
  int splits;
  float interval;
  double dt;
  // Its length also sets how many frames the test runs.
  std::vector<float> angles;  // the z rotation after each frame
  friend void PrintTo(const SpinCase& c, std::ostream* os) { *os << c.name; }
};

class WaitIconTest : public testing_support::EngineTest,
                     public ::testing::WithParamInterface<SpinCase> {};

TEST_P(WaitIconTest, StepsByWholeSplitsAndWrapsToZero) {
  const SpinCase& c = GetParam();
  engine::GameObject* go = engine::GameObject::New("Spinner");
  auto* icon = go->AddComponent<WaitIcon>();
  icon->IconSplitCount = c.splits;
  icon->timeInterval = c.interval;
  icon->Play();
  std::vector<float> seen;
  for (size_t i = 0; i < c.angles.size(); ++i) {
    // One frame per reading, so a step that is skipped or doubled shows at the frame where it
    // happens.
    Step(1, c.dt);
    seen.push_back(go->transform()->localEulerAngles().z);
  }
  ASSERT_EQ(seen.size(), c.angles.size());
  for (size_t i = 0; i < seen.size(); ++i) EXPECT_NEAR(seen[i], c.angles[i], 1e-3) << "frame " << i;
}

// A step is 360 / splits cut to whole degrees: seven splits give 51, seven steps reach 357, and
// the next would pass 360, so it goes to 0. Twelve splits give 30 and wrap when they reach 360
// exactly. Zero splits must neither turn nor divide by zero. With frames of 0.1 the first step
// comes in the first frame, without waiting for the interval; after that it takes two frames to
// pass 0.15, hence the repeated angles.
INSTANTIATE_TEST_SUITE_P(
    Spins, WaitIconTest,
    ::testing::Values(
        SpinCase{"SevenSplits", 7, 0.15f, 0.2, {51, 102, 153, 204, 255, 306, 357, 0, 51}},
        SpinCase{"TwelveSplitsAFullTurn",
                 12,
                 0.15f,
                 0.2,
                 {30, 60, 90, 120, 150, 180, 210, 240, 270, 300, 330, 0, 30}},
        SpinCase{"NoSplitsStandStill", 0, 0.15f, 0.2, {0, 0, 0}},
        // A long frame makes one step, not two; the overshoot is dropped.
        SpinCase{"ALongFrameStepsOnce", 12, 0.15f, 0.4, {30, 60, 90}},
        SpinCase{"AShortFrameWaitsForTheInterval", 12, 0.15f, 0.1, {30, 30, 60, 60, 90}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace overlays_test
