/*
 * Checks how a UI root takes charge of input. The tests build the UI, some tap buttons through
 * scripted pointers, and they read click counters and whether a root's event system is enabled.
 * UIRootFunction::Instance() gives the root in charge, and AllInputLock turns that root's event
 * system off and on. The later tests add a second root to see who holds the lock when roots come
 * and go.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/app/screen.h"
#include "engine/scene/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/events/event_system.h"
#include "engine/ui/events/scripted_pointer_source.h"
#include "engine/ui/events/ui_input_system.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/widgets/button.h"
#include "ui/controls/all_input_lock.h"
#include "ui/controls/cd_button.h"
#include "ui/framework/ui_root.h"
#include "ui/framework/ui_root_function.h"
#include "ui_framework_fixture.h"

namespace uifw_test {
namespace {

// The committed UI root on a 1536 x 2048 screen, taps driven by scripted pointers.
class UIRootFunctionTest : public UIFrameworkTest {
 protected:
  void SetUp() override {
    UIFrameworkTest::SetUp();
    // Set before InitUI so that the root is fitted to this size: 1536 / 2048 = 0.75, against
    // 0.5625 for the reference.
    engine::Screen::SetResolution(1536, 2048);
    pointers = &engine::UIInputSystem::Get().UseScriptedPointers();
    InitUI();
  }
  // A 300 x 100 button on the bottom layer of the root, `y` above the screen's centre.
  template <class B = engine::Button>
  B* MakeButton(const std::string& name, float y, int* clicks) {
    engine::GameObject* go = engine::GameObject::New(name);
    go->set_layer(5);
    auto* rect = go->AddComponent<engine::RectTransform>();
    rect->SetParent(UIManager::GetRoot(0), false);
    // With both anchors at the parent's middle, the anchored position is an offset from its centre
    // and sizeDelta is the full size.
    rect->set_anchorMin({0.5f, 0.5f});
    rect->set_anchorMax({0.5f, 0.5f});
    rect->set_anchoredPosition({0, y});
    rect->set_sizeDelta({300, 100});
    go->AddComponent<engine::Image>();
    B* button = go->AddComponent<B>();
    // The counter is captured by pointer, so the caller's int must live as long as the button can
    // be clicked.
    button->onClick().AddListener([clicks] { ++*clicks; });
    return button;
  }
  // Press and release fall in separate frames, so a button without a delay has had its click by
  // the time this returns.
  void Tap(engine::Component* target) {
    // The button may have been made in this same frame; its corners are read only after the layout
    // is brought up to date.
    engine::Canvas::ForceUpdateCanvases();
    const auto corners =
        dynamic_cast<engine::RectTransform*>(target->transform())->GetWorldCorners();
    // Corners 0 and 2 are opposite, so their mean is the centre.
    const engine::Vector2 centre((corners[0].x + corners[2].x) * 0.5f,
                                 (corners[0].y + corners[2].y) * 0.5f);
    pointers->Press(0, centre);
    Frames(1);
    pointers->Release(0);
    Frames(1);
  }
  // Looked up afresh on each call, because Instance() moves to a newer root. Null when there is no
  // root or it has no event system.
  static engine::EventSystem* RootEventSystem() {
    UIRootFunction* function = UIRootFunction::Instance();
    return function ? function->eventSystem.get() : nullptr;
  }

  engine::ScriptedPointerSource* pointers = nullptr;
};

TEST_F(UIRootFunctionTest, CommittedRootFitsTheScreenAndLocksItsOwnEventSystem) {
  for (const char* canvasName : {"UI_Root", "UI_Root_O"}) {
    SCOPED_TRACE(canvasName);
    engine::GameObject* canvas = engine::GameObject::Find(canvasName);
    ASSERT_NE(canvas, nullptr);
    ASSERT_NE(canvas->GetComponent<UIRoot_>(), nullptr);
    // Wider than its 1080 x 1920 reference: the canvas follows the height.
    EXPECT_FLOAT_EQ(canvas->GetComponent<engine::CanvasScaler>()->matchWidthOrHeight(), 1.0f);
    // Matching the height gives a scale of 2048 / 1920 = 1.0667, so the canvas is 1920 units high;
    // the tolerance takes up float rounding.
    EXPECT_NEAR(dynamic_cast<engine::RectTransform*>(canvas->transform())->sizeDelta().y, 1920,
                0.05f);
  }
  ASSERT_NE(UIRootFunction::Instance(), nullptr);
  ASSERT_NE(RootEventSystem(), nullptr);
  EXPECT_EQ(RootEventSystem(), engine::EventSystem::current());
  EXPECT_TRUE(AllInputLock::Exists());
}

TEST_F(UIRootFunctionTest, LockedInputDeliversNoClickUntilUnlocked) {
  int clicks = 0;
  engine::Button* button = MakeButton("Target", 0, &clicks);
  AllInputLock::LockAllInput();
  Tap(button);
  EXPECT_EQ(clicks, 0);
  // The root's event system is disabled, and no other one is there to become current.
  EXPECT_EQ(engine::EventSystem::current(), nullptr);
  AllInputLock::UnLockAllInput();
  Tap(button);
  // One click, not two: the tap made under the lock is lost, not kept for later.
  EXPECT_EQ(clicks, 1);
}

TEST_F(UIRootFunctionTest, DelayedClickHoldsTheLockUntilItFires) {
  int delayedClicks = 0, otherClicks = 0;
  auto* delayed = MakeButton<CDButton>("Delayed", 300, &delayedClicks);
  delayed->delayOnClick = true;
  // At 0.125 s a frame this is about six frames, so the two-frame tap on the other button falls
  // inside the delay.
  delayed->delayClickTime = 0.75f;
  delayed->lockInputInDelay = true;
  engine::Button* other = MakeButton("Other", -300, &otherClicks);

  Tap(delayed);
  EXPECT_EQ(delayedClicks, 0);
  EXPECT_FALSE(RootEventSystem()->enabled());
  Tap(other);  // inside the delay
  EXPECT_EQ(otherClicks, 0);
  // The limit of 12 frames, 1.5 s, ends the loop if the click never comes. The lock is checked
  // before each frame, so it must last until the frame that fires.
  for (int frame = 0; frame < 12 && delayedClicks == 0; ++frame) {
    EXPECT_FALSE(RootEventSystem()->enabled());
    Frames(1);
  }
  EXPECT_EQ(delayedClicks, 1);
  EXPECT_TRUE(RootEventSystem()->enabled());
  Tap(other);
  EXPECT_EQ(otherClicks, 1);
  EXPECT_EQ(delayedClicks, 1);
}

TEST_F(UIRootFunctionTest, DestroyedRootUninstallsOnlyItsOwnLock) {
  UIRootFunction* committed = UIRootFunction::Instance();
  engine::GameObject* newer = engine::GameObject::New("NewerRoot");
  auto* newerInput = newer->AddComponent<engine::EventSystem>();
  auto* newerFunction = newer->AddComponent<UIRootFunction>();
  // Assigned after the component was added, so the lock has to look up the event system when it is
  // used, not when the root is installed.
  newerFunction->eventSystem = newerInput;
  EXPECT_EQ(UIRootFunction::Instance(), newerFunction);

  // The committed root is no longer the instance, so its end must leave the newer root's instance
  // and lock in place.
  engine::Object::DestroyImmediate(committed);
  EXPECT_EQ(UIRootFunction::Instance(), newerFunction);
  ASSERT_TRUE(AllInputLock::Exists());
  AllInputLock::LockAllInput();
  EXPECT_FALSE(newerInput->enabled());
  AllInputLock::UnLockAllInput();
  EXPECT_TRUE(newerInput->enabled());

  // The last root takes the instance and the lock with it; nothing falls back to the root
  // destroyed earlier.
  engine::Object::DestroyImmediate(newer);
  EXPECT_EQ(UIRootFunction::Instance(), nullptr);
  EXPECT_FALSE(AllInputLock::Exists());
}

TEST_F(UIRootFunctionTest, LockWithoutEventSystemIsLoggedNotFatal) {
  engine::EventSystem* committedInput = RootEventSystem();
  engine::GameObject* bare = engine::GameObject::New("BareRoot");
  bare->AddComponent<UIRootFunction>();
  AllInputLock::LockAllInput();
  EXPECT_TRUE(
      log->Contains(engine::LogType::Error, "UIRootFunction on BareRoot has no eventSystem"));
  EXPECT_TRUE(committedInput->enabled());  // only the newest root locks
  // Unlocking meets the same missing event system and must get through it too.
  AllInputLock::UnLockAllInput();
  Frames(1);
}

}  // namespace
}  // namespace uifw_test
