/*
 * Tests the progress bar through the static UIManager calls that feed it, not by calling the bar
 * itself. An activated widget listens for updates and writes the descriptions, the slider and the
 * formatted value; a smooth update spreads the change over frames. Activation must come before the
 * update, since an inactive bar misses it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/time/time.h"
#include "engine/ui/text/text.h"
#include "engine/ui/widgets/slider.h"
#include "switches_fixture.h"
#include "ui/controls/progress_bar_widget.h"
#include "ui/framework/ui_manager.h"

namespace uicontrols_test {
namespace {

class ProgressBarWidgetTest : public SwitchesTest {
 protected:
  using UIManager = H_UIFramework::UIManager;
  void SetUp() override {
    SwitchesTest::SetUp();
    engine::GameObject* root = NewUI("ProgressBar");
    // Kept inactive while its slider and texts are attached, so the bar wakes with its references
    // set.
    root->SetActive(false);
    bar = root->AddComponent<ProgressBarWidget>();
    bar->slider = NewUI("Slider", root->transform())->AddComponent<engine::Slider>();
    bar->value = NewUI("Value", root->transform())->AddComponent<engine::Text>();
    bar->mianDescription = NewUI("Main", root->transform())->AddComponent<engine::Text>();
    bar->minorDescription = NewUI("Minor", root->transform())->AddComponent<engine::Text>();
    root->SetActive(true);
    bar->ActiveWidget();
  }
  std::string Shown() const { return bar->value->text(); }
  ProgressBarWidget* bar = nullptr;
};

TEST_F(ProgressBarWidgetTest, SmoothMoveReachesTheTargetOverItsTime) {
  UIManager::UpdatePropress("Loading", "songs", 1, true, 2);
  EXPECT_EQ(bar->mianDescription->text(), "Loading");
  EXPECT_EQ(bar->minorDescription->text(), "songs");
  std::vector<std::string> shown;
  for (int frame = 1; frame <= 24; ++frame) {
    Frames(1);
    shown.push_back(Shown());
  }
  // Position 7 is the eighth frame: 8 * 0.125 s is half of the 2 s, so the bar stands halfway.
  EXPECT_EQ(shown[7], "0.50");  // after 1 s
  EXPECT_FLOAT_EQ(bar->slider->value(), 1);
  // The 2 s end at frame 16, and the eight frames after it show that the value holds without
  // overshooting.
  for (int frame = 16; frame <= 24; ++frame)
    EXPECT_EQ(shown[frame - 1], "1.00") << "frame " << frame;
  EXPECT_FALSE(bar->isSmooth);
}

TEST_F(ProgressBarWidgetTest, SmoothMoveStartsFromWhereTheBarStands) {
  UIManager::UpdatePropress("", "", 0.4f);
  EXPECT_EQ(Shown(), "0.40");  // not smooth: at once
  UIManager::UpdatePropress("", "", 0.8f, true, 1);
  // Four frames are 0.5 s of the 1 s move, so the bar is halfway from 0.4 to 0.8. Starting from 0
  // would show 0.40 instead.
  Frames(4);
  EXPECT_EQ(Shown(), "0.60");
}

TEST_F(ProgressBarWidgetTest, ZeroTimeReachesTheTargetInTheFirstFrameEvenWhenPaused) {
  // At time scale 0 no scaled time passes, so a move that waited for elapsed time would never
  // finish, and a zero duration must not be divided by.
  for (float timeScale : {1.0f, 0.0f}) {
    SCOPED_TRACE(timeScale);
    // Puts the bar back to 0, or the second pass would start at the target.
    UIManager::UpdatePropress("", "", 0);
    engine::Time::set_timeScale(timeScale);
    UIManager::UpdatePropress("", "", 1, true, 0);
    Frames(1);
    EXPECT_EQ(Shown(), "1.00");
    EXPECT_FLOAT_EQ(bar->slider->value(), 1);
    EXPECT_FALSE(bar->isSmooth);
    // The scale is global and would otherwise leak into whatever runs next.
    engine::Time::set_timeScale(1);
  }
}

TEST_F(ProgressBarWidgetTest, ListensExactlyWhileActive) {
  bar->ActiveWidget();  // a second activation adds no second listener
  bar->DeactivateWidget();
  UIManager::UpdatePropress("Loading", "", 0.7f);
  EXPECT_EQ(Shown(), "");
  EXPECT_EQ(bar->mianDescription->text(), "");
  bar->ActiveWidget();
  UIManager::UpdatePropress("Loading", "", 0.7f);
  EXPECT_EQ(Shown(), "0.70");
  // Destroyed while still active, so destruction itself has to remove the listener. The empty
  // event also proves that the repeated activation left no second one.
  engine::Object::DestroyImmediate(bar->gameObject());
  EXPECT_TRUE(UIManager::OnPropressUpdate().empty());
}

TEST_F(ProgressBarWidgetTest, UnknownFormatLogsOnceAndShowsTwoDecimals) {
  bar->valueFormath = "Q7";
  UIManager::UpdatePropress("", "", 0.25f);
  // Two updates with the same unknown format show that the error is logged once, not per update.
  UIManager::UpdatePropress("", "", 0.5f);
  EXPECT_EQ(Shown(), "0.50");
  EXPECT_EQ(log->Count(engine::LogType::Error), 1);
  // A changed format is picked up by the next update, even after a failed one.
  bar->valueFormath = "P0";
  UIManager::UpdatePropress("", "", 0.5f);
  EXPECT_EQ(Shown(), "50 %");
}

}  // namespace
}  // namespace uicontrols_test
