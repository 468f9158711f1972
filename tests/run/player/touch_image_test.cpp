#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/screen.h"
#include "engine/input/input_injector.h"
#include "engine/scene/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/events/event_system.h"
#include "engine/ui/events/graphic_raycaster.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/rect_transform.h"
#include "run/flow/h_game_manager.h"
#include "run/player/touch_image.h"
#include "support/engine_fixture.h"
#include "ui/framework/ui_manager.h"
#include "ui/framework/view_id.h"

namespace player_test {
namespace {

using Lines = std::vector<std::string>;

// A 1080 x 1920 screen with a 200 x 200 button in its lower left corner under the touch layer.
class TouchImageTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine::Screen::SetResolution(1080, 1920);
    engine::GameObject::New("EventSystem")->AddComponent<engine::EventSystem>();
    engine::GameObject* canvasObject = engine::GameObject::New("Canvas");
    canvasObject->set_layer(5);
    auto* canvas = canvasObject->AddComponent<engine::Canvas>();
    canvasObject->AddComponent<engine::GraphicRaycaster>();
    engine::GameObject* button = engine::GameObject::New("Button");
    button->set_layer(5);
    auto* rect = button->AddComponent<engine::RectTransform>();
    rect->SetParent(canvas->transform(), false);
    rect->set_anchorMin({0, 0});
    rect->set_anchorMax({0, 0});
    rect->set_pivot({0, 0});
    rect->set_anchoredPosition({0, 0});
    rect->set_sizeDelta({200, 200});
    button->AddComponent<engine::Image>();
    engine::Canvas::ForceUpdateCanvases();

    touch = engine::GameObject::New("UI_Touch")->AddComponent<TouchImage>();
    manager = HGameManager::Instance();
    manager->onPointerDown += engine::Delegate<void()>([this] { calls.push_back("down"); });
    manager->onPointerUp += engine::Delegate<void()>([this] { calls.push_back("up"); });
    Step();
  }

  static void Show(const char* view) {
    H_UIFramework::UIManager::Instance().currentDisplayViewList.push_back(ViewID::GetViewID(view));
  }
  static void HideAll() { H_UIFramework::UIManager::Instance().currentDisplayViewList.clear(); }

  TouchImage* touch = nullptr;
  HGameManager* manager = nullptr;
  Lines calls;
};

TEST_F(TouchImageTest, AFreeTouchBecomesTheDragAndItsEnd) {
  engine::InputInjector::TouchBegan(0, {540, 960});
  Step();
  EXPECT_EQ(calls, Lines{"down"});
  EXPECT_EQ(touch->state, TouchImage::kTracking);
  EXPECT_EQ(manager->startPos, engine::Vector2(540, 960));
  engine::InputInjector::TouchMoved(0, {600, 900});
  Step();
  EXPECT_TRUE(manager->press);
  EXPECT_EQ(manager->delta, engine::Vector2(60, -60));
  EXPECT_EQ(manager->currentPos, engine::Vector2(600, 900));
  EXPECT_EQ(manager->startPos, engine::Vector2(540, 960));
  Step();
  EXPECT_EQ(manager->delta, engine::Vector2(0, 0));  // a finger at rest drags no further
  // A second finger is not a new touch.
  engine::InputInjector::TouchBegan(1, {100, 1500});
  Step();
  EXPECT_EQ(calls, Lines{"down"});
  engine::InputInjector::TouchEnded(1);
  engine::InputInjector::TouchEnded(0);
  Step(2);  // a touch is still seen in the frame it ends
  EXPECT_FALSE(manager->press);
  EXPECT_EQ(manager->delta, engine::Vector2(0, 0));
  EXPECT_EQ(calls, (Lines{"down", "up"}));
  EXPECT_EQ(touch->state, TouchImage::kIdle);
}

struct StartCase {
  const char* name;
  engine::Vector2 at;        // where the touch begins
  const char* blockingView;  // shown while it begins, or none
  bool downWhileBlocked;     // a pointer-down as the touch begins
  bool downOnceFree;         // one after the view closed and the finger moved on
};

class TouchStartTest : public TouchImageTest, public testing::WithParamInterface<StartCase> {};

// Over a button or off the screen a touch is never a drag, even after it moves to open
// screen; under a blocking view it waits, and becomes one as soon as the view is gone.
TEST_P(TouchStartTest, WhereATouchBeginsDecidesWhetherItDrags) {
  const StartCase& c = GetParam();
  if (c.blockingView) Show(c.blockingView);
  engine::InputInjector::TouchBegan(0, c.at);
  Step(3);
  EXPECT_EQ(calls, c.downWhileBlocked ? Lines{"down"} : Lines{});
  HideAll();
  engine::InputInjector::TouchMoved(0, {540, 960});
  Step(2);
  EXPECT_EQ(calls, c.downOnceFree ? Lines{"down"} : Lines{});
  EXPECT_EQ(manager->press, c.downOnceFree);
  // Once every finger has lifted, the next touch on open screen drags again.
  engine::InputInjector::TouchEnded(0);
  Step(2);
  calls.clear();
  engine::InputInjector::TouchBegan(0, {540, 960});
  Step();
  EXPECT_EQ(calls, Lines{"down"});
}

INSTANTIATE_TEST_SUITE_P(
    Starts, TouchStartTest,
    testing::Values(StartCase{"OnAButton", {100, 100}, nullptr, false, false},
                    StartCase{"OffTheScreen", {-5, 960}, nullptr, false, false},
                    StartCase{"UnderTheTrackList", {540, 960}, "UI_TrackList", false, true},
                    StartCase{"UnderTheHeroAtlas", {540, 960}, "UI_HeroAltasV2", false, true},
                    StartCase{"UnderTheSettings", {540, 960}, "UI_Setting", false, true},
                    StartCase{"UnderAnotherView", {540, 960}, "UI_GameLobby", true, true}),
    [](const testing::TestParamInfo<StartCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace player_test
