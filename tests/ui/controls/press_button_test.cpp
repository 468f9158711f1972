/*
 * Feeds a PressButton pointer events and simulated frames, then checks which of start, press, end
 * and click it raises. A hold past the start time raises start and press events and swallows the
 * click; a shorter one gives just the click. The button ticks only between down and release or
 * disabling.
 */
#include <gtest/gtest.h>

#include "controls_fixture.h"
#include "ui/controls/press_button.h"

namespace uicontrols_test {
namespace {

class PressButtonTest : public ControlsTest {
 protected:
  void SetUp() override {
    ControlsTest::SetUp();
    button = engine::GameObject::New("press")->AddComponent<PressButton>();
    button->OnPressStart().AddListener(Note("start"));
    button->OnPress().AddListener(Note("press"));
    button->OnPressEnd().AddListener(Note("end"));
    button->onClick().AddListener(Note("click"));
  }
  // A tap as the toolkit delivers it: down, frames, up, then the click.
  void Hold(int frames, double dt) {
    button->OnPointerDown(tap);
    Step(frames, dt);
    button->OnPointerUp(tap);
    button->OnPointerClick(tap);
  }
  // Names the fixture's version explicitly, since this overload hides it.
  bool Ticking() const { return ControlsTest::Ticking(button, &PressButton::intervalUpdate); }
  PressButton* button = nullptr;
};

TEST_F(PressButtonTest, LongHoldStartsOncePressesAndEndsWithoutAClick) {
  Hold(132, 1.0 / 60.0);  // 2.2 s
  EXPECT_EQ(Names(), (std::vector<std::string>{"start", "press", "press", "press", "end"}));
  EXPECT_FALSE(Ticking());
}

TEST_F(PressButtonTest, ShortHoldOnlyClicks) {
  Hold(48, 1.0 / 60.0);  // 0.8 s
  EXPECT_EQ(Names(), std::vector<std::string>{"click"});
}

TEST_F(PressButtonTest, HoldTimeStopsWhileThePointerIsOutside) {
  button->OnPointerDown(tap);
  Frames(4);
  button->OnPointerExit(tap);
  // These 16 frames are 2 s, enough to pass the start time if they counted.
  Frames(16);
  button->OnPointerEnter(tap);
  Frames(5);  // 1.125 s counted: not yet past the start time
  EXPECT_TRUE(calls.empty());
  // The tenth counted frame brings the total to 1.25 s, which crosses the start time.
  Frames(1);
  EXPECT_EQ(Names(), (std::vector<std::string>{"start", "press"}));
}

TEST_F(PressButtonTest, RepeatedDownsSubscribeOnceAndDisableResets) {
  button->OnPointerDown(tap);
  // A second subscription would survive the single release and keep the button ticking.
  button->OnPointerDown(tap);
  button->OnPointerUp(tap);
  EXPECT_FALSE(Ticking());

  button->OnPointerDown(tap);
  Frames(12);
  EXPECT_EQ(Names().front(), "start");
  // Disabling in mid-hold, with no release, has to end the ticking and clear inPress, or the next
  // press would inherit the old state.
  button->set_enabled(false);
  EXPECT_FALSE(Ticking());
  EXPECT_FALSE(button->inPress);
  button->set_enabled(true);
  calls.clear();
  Hold(4, kDt);  // a fresh short press clicks again
  EXPECT_EQ(Names(), std::vector<std::string>{"click"});
}

}  // namespace
}  // namespace uicontrols_test
