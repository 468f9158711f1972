/*
 * Drives an HScrollText through simulated frames and samples the label's anchored x after each
 * one. Build makes a frame a known amount narrower than the long text, SetText starts the
 * behaviour, and Run turns the frames into timed samples. The numbers follow from that setup: 2 s
 * idle, then 20 units a second until the overflow is used up. The handle tells whether a scroll is
 * still pending or running.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/text/rich_text_label.h"
#include "switches_fixture.h"
#include "ui/controls/h_scroll_text.h"

namespace uicontrols_test {
namespace {

const std::string kLong = "a caption that will not fit";
const std::string kShort = "short";

// A frame with a label inside; the frame is `overflow` units narrower than the long text.
class HScrollTextTest : public SwitchesTest {
 protected:
  // The long text goes in first because its preferred width decides the frame size. Nothing
  // scrolls yet: each test calls SetText itself, after changing fields such as rollSpeed.
  void Build(float overflow) {
    engine::GameObject* frame = NewUI("frame");
    engine::GameObject* child = NewUI("label", frame->transform());
    label = child->AddComponent<engine::RichTextLabel>();
    label->set_text(kLong);
    longWidth = label->preferredWidth();
    frameRect = engine::EnsureRectTransform(frame);
    frameRect->set_sizeDelta({longWidth - overflow, 40});
    scroll = frame->AddComponent<HScrollText>();
    scroll->text = label;
  }
  float X() const { return label->rectTransform()->anchoredPosition().x; }
  float Width() const { return label->rectTransform()->rect().width; }
  // Positions after each frame for `seconds`, with the time since the start of the sampling.
  struct Sample {
    double t;
    float x;
  };
  std::vector<Sample> Run(double seconds) {
    std::vector<Sample> samples;
    // Time is computed as i * kDt, not summed, so rounding errors do not build up. The small
    // tolerance keeps the last frame if the product lands just above the limit.
    for (int i = 1; i * kDt <= seconds + 1e-9; ++i) {
      Frames(1);
      samples.push_back({i * kDt, X()});
    }
    return samples;
  }
  engine::RichTextLabel* label = nullptr;
  engine::RectTransform* frameRect = nullptr;
  HScrollText* scroll = nullptr;
  float longWidth = 0;
};

TEST_F(HScrollTextTest, LongTextWaitsThenScrollsOnceToItsEndAndStays) {
  Build(100);
  // With an overflow of 100 this keeps the frame more than 50 units wide.
  ASSERT_GT(longWidth, 150);
  scroll->SetText(kLong);
  EXPECT_FLOAT_EQ(Width(), longWidth);
  EXPECT_TRUE(scroll->handle);
  for (const Sample& s : Run(12)) {
    if (s.t < 2.0) {
      EXPECT_EQ(s.x, 0) << "still idle at " << s.t;
    } else if (s.t >= 2.0 + kDt && s.t <= 7.0 - kDt) {
      // 20 units a second once the idle time is over, give or take one frame
      const float expected = -20.0f * static_cast<float>(s.t - 2.0);
      // One frame at 20 units a second is 2.5 units, so at 4 s anything from -42.5 to -37.5
      // passes.
      EXPECT_NEAR(s.x, expected, 20 * kDt + 1e-3) << "at " << s.t;
    } else if (s.t >= 7.0 + kDt) {
      // An overflow of 100 at 20 units a second takes 5 s, which added to the 2 s idle time ends
      // the move at 7 s.
      EXPECT_FLOAT_EQ(s.x, -100) << "at " << s.t;
    }
  }
  EXPECT_FALSE(scroll->handle);
}

TEST_F(HScrollTextTest, TextThatFitsFillsTheFrameAndStaysPut) {
  Build(100);
  scroll->SetText(kShort);
  EXPECT_FLOAT_EQ(Width(), frameRect->rect().width);
  EXPECT_FALSE(scroll->handle);
  for (const Sample& s : Run(10)) EXPECT_EQ(s.x, 0) << "at " << s.t;
}

TEST_F(HScrollTextTest, NewTextStopsTheRunningScrollAndStartsOver) {
  Build(100);
  scroll->SetText(kLong);
  Run(4);
  // Proves the first scroll is under way, about 40 units in after 4 s; otherwise the reset to 0
  // below would show nothing.
  ASSERT_LT(X(), -10);
  scroll->SetText(kLong);
  EXPECT_EQ(X(), 0);
  // Stops short of the 2 s idle time, so a movement here could only come from the earlier scroll.
  for (const Sample& s : Run(1.75)) EXPECT_EQ(s.x, 0) << "idle again at " << s.t;
  scroll->SetText(kShort);
  // Runs past the 7 s a full scroll needs, so a leftover from the second long text would show up.
  for (const Sample& s : Run(8)) EXPECT_EQ(s.x, 0) << "at " << s.t;
}

TEST_F(HScrollTextTest, ZeroSpeedLogsAndLeavesTheTextAtItsStart) {
  Build(100);
  scroll->rollSpeed = 0;
  scroll->SetText(kLong);
  for (const Sample& s : Run(10)) EXPECT_EQ(s.x, 0) << "at " << s.t;
  EXPECT_FALSE(scroll->handle);
  EXPECT_TRUE(log->Contains(engine::LogType::Error, "rollSpeed must be above 0"));
}

TEST_F(HScrollTextTest, DestroyedMidScrollEndsTheScroll) {
  Build(100);
  scroll->SetText(kLong);
  Run(3);
  engine::Object::DestroyImmediate(scroll->gameObject());
  // Six more seconds, beyond the point where the scroll would have ended, give a surviving routine
  // time to log an error.
  Frames(48);
  EXPECT_EQ(log->Count(engine::LogType::Error), 0);
}

}  // namespace
}  // namespace uicontrols_test
