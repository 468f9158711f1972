/*
 * Drives a CDButton through clicks and fixed frames and checks its cool-down, caption, delayed
 * click and input lock. The listeners append to the fixture's calls list, so a test can compare
 * both the order of events and, where it matters, the frame they came in. A frame lasts 0.125 s,
 * which turns the button's times into whole frame counts.
 */
#include <gtest/gtest.h>

#include "controls_fixture.h"
#include "engine/ui/text/text.h"
#include "ui/controls/all_input_lock.h"
#include "ui/controls/cd_button.h"
#include "ui/framework/ui_manager.h"

namespace uicontrols_test {
namespace {

class CDButtonTest : public ControlsTest {
 protected:
  void SetUp() override {
    ControlsTest::SetUp();
    engine::GameObject* go = engine::GameObject::New("button");
    caption = go->AddComponent<engine::Text>();
    caption->set_text("Go");
    // The object stays inactive until the button has its caption and click listener, so it is
    // enabled fully set up.
    go->SetActive(false);
    button = go->AddComponent<CDButton>();
    button->text = caption;
    button->onClick().AddListener(Note("click"));
    go->SetActive(true);
    // Toasts are recorded without a frame number; Names() returns such entries whole.
    H_UIFramework::UIManager::ShowTipCallBack() += H_Action<std::string>([this](std::string t) { calls.push_back("toast:" + t); });
  }
  void InstallLock() {
    AllInputLock::Install(Note("lock"), Note("unlock"));
  }
  bool Ticking() const { return ControlsTest::Ticking(button, &CDButton::EUpdate); }
  engine::Text* caption = nullptr;
  CDButton* button = nullptr;
};

TEST_F(CDButtonTest, ClickInsideTheCoolDownShowsTheWaitToast) {
  button->showTips = true;
  button->tipsText = "Wait {time}";
  button->tooFastEvent.AddListener(Note("tooFast"));
  button->OnPointerClick(tap);
  EXPECT_TRUE(Ticking());
  // Two frames are 0.25 s, still inside the default cool-down; after two more, at 0.5 s, it has
  // ended. Less than a second is left at the second click, so {time} becomes 0.
  Frames(2);
  button->OnPointerClick(tap);
  EXPECT_EQ(Names(), (std::vector<std::string>{"click", "tooFast", "toast:Wait 0秒"}));
  Frames(2);
  EXPECT_TRUE(button->canCall);
  EXPECT_FALSE(Ticking());  // idle buttons leave the tick
  button->OnPointerClick(tap);
  EXPECT_EQ(Names().back(), "click");
}

TEST_F(CDButtonTest, CaptionCountsDownWholeSecondsAndComesBack) {
  button->clickInterval = 3;
  button->changeText = true;
  button->addWaitTime = true;
  button->OnPointerClick(tap);
  std::vector<std::string> shown{caption->text()};
  // Thirty frames are 3.75 s and outlast the 3 s interval. Only changes of the caption are kept,
  // so each remaining second appears once; seconds round down, which is why Go(0) shows during the
  // last one.
  for (int i = 0; i < 30; ++i) {
    Frames(1);
    if (caption->text() != shown.back()) shown.push_back(caption->text());
  }
  EXPECT_EQ(shown, (std::vector<std::string>{"Go(3)", "Go(2)", "Go(1)", "Go(0)", "Go"}));
}

TEST_F(CDButtonTest, ReplaceTextAndDisableLastForTheCoolDown) {
  button->changeText = true;
  button->replaceText = "...";
  button->disOnWait = true;
  button->OnPointerClick(tap);
  EXPECT_EQ(caption->text(), "...");
  EXPECT_FALSE(button->interactable());
  Frames(4);
  EXPECT_EQ(caption->text(), "Go");
  EXPECT_TRUE(button->interactable());
}

TEST_F(CDButtonTest, CoolDownRunsEvenWhenNotInteractable) {
  button->set_interactable(false);
  button->OnPointerClick(tap);
  EXPECT_TRUE(calls.empty());  // the click event is withheld
  EXPECT_FALSE(button->canCall);
}

TEST_F(CDButtonTest, DelayedClickLocksInputAndClicksWithTheUnlock) {
  InstallLock();
  button->delayOnClick = true;
  button->delayClickTime = 1;
  button->lockInputInDelay = true;
  button->delayStartEvent.AddListener(Note("start"));
  const std::string now = Frame(0);
  // The 1 s delay is eight frames. Both stamps are taken before the click, since Frame() counts
  // from the current frame.
  const std::string due = Frame(8);
  button->OnPointerClick(tap);
  Frames(7);
  EXPECT_EQ(calls, (std::vector<std::string>{"lock" + now, "start" + now}));
  EXPECT_TRUE(Ticking());  // the delay outlasts the cool-down
  Frames(1);
  EXPECT_EQ(calls, (std::vector<std::string>{"lock" + now, "start" + now, "unlock" + due, "click" + due}));
  EXPECT_FALSE(Ticking());
}

TEST_F(CDButtonTest, DisabledOrDestroyedDuringTheDelayUnlocksTheInput) {
  // Disabling comes first because the second pass destroys the button that both passes share.
  for (bool destroy : {false, true}) {
    SCOPED_TRACE(destroy ? "destroyed" : "disabled");
    calls.clear();
    InstallLock();
    button->delayOnClick = true;
    button->delayClickTime = 1;
    button->lockInputInDelay = true;
    button->OnPointerClick(tap);
    Frames(2);
    if (destroy) {
      engine::Object::DestroyImmediate(button->gameObject());
    } else {
      button->set_enabled(false);
    }
    // Twelve frames are 1.5 s, past the 1 s delay, so a click that was still pending would show up
    // in calls.
    Frames(12);
    EXPECT_EQ(Names(), (std::vector<std::string>{"lock", "unlock"}));
    // After the destroying pass the button pointer must not be used any more.
    if (!destroy) {
      EXPECT_FALSE(Ticking());
      button->set_enabled(true);  // the cool-down resumes, the dropped click stays dropped
      Frames(12);
      EXPECT_TRUE(button->canCall);
      EXPECT_EQ(Names().size(), 2u);
    }
  }
}

TEST_F(CDButtonTest, DelayedClickWithoutALockLocksNothing) {
  button->delayOnClick = true;
  button->delayClickTime = 0.25f;
  button->lockInputInDelay = true;
  button->OnPointerClick(tap);
  // Two frames are exactly the 0.25 s delay.
  Frames(2);
  EXPECT_EQ(Names(), std::vector<std::string>{"click"});
}

}  // namespace
}  // namespace uicontrols_test
