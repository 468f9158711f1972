/*
 * Presses a scripted pointer in the middle of a stack of full-screen layers and checks which of
 * them the pass-through layer on top hands the down event to. The fixture builds the event system,
 * the canvas with its raycaster and the layers. A test then presses, runs a step and reads
 * `calls`, where the lower layers leave their names in the order they were reached.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controls_fixture.h"
#include "engine/app/screen.h"
#include "engine/ui/canvas.h"
#include "engine/ui/events/event_system.h"
#include "engine/ui/events/graphic_raycaster.h"
#include "engine/ui/events/scripted_pointer_source.h"
#include "engine/ui/events/ui_input_system.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/rect_transform.h"
#include "ui/controls/pointer_down.h"
#include "ui/controls/touch_penetrate.h"
#include "ui/controls/ui_focus.h"

namespace uicontrols_test {
namespace {

// Three full-screen layers, top first: the pass-through, then two that note their downs.
class TouchPenetrateTest : public ControlsTest {
 protected:
  void SetUp() override {
    ControlsTest::SetUp();
    engine::Screen::SetResolution(1080, 1920);
    pointers = &engine::UIInputSystem::Get().UseScriptedPointers();
    engine::GameObject::New("EventSystem")->AddComponent<engine::EventSystem>();
    engine::GameObject* canvasObject = engine::GameObject::New("Canvas");
    canvasObject->set_layer(5);
    canvas = canvasObject->AddComponent<engine::Canvas>();
    canvasObject->AddComponent<engine::GraphicRaycaster>();
    // The order of creation is the stacking order: a later sibling is drawn over an earlier one,
    // so "bottom" comes first and the pass-through is added after this loop.
    for (const char* name : {"bottom", "middle"}) {
      auto* down = Layer(name)->AddComponent<PointerDown>();
      const std::string tag = name;
      down->onPointDown.AddListener([this, tag](engine::PointerEventData*) { calls.push_back(tag); });
    }
    top = Layer("top")->AddComponent<TouchPenetrate>();
  }
  engine::GameObject* Layer(const char* name) {
    engine::GameObject* go = engine::GameObject::New(name);
    go->set_layer(5);
    auto* rect = go->AddComponent<engine::RectTransform>();
    rect->SetParent(canvas->transform(), false);
    rect->set_sizeDelta({1080, 1920});
    go->AddComponent<engine::Image>();
    return go;
  }
  void Down() {
    // The canvases are brought up to date before the press, so the raycast meets the layers at
    // their full size.
    engine::Canvas::ForceUpdateCanvases();
    pointers->Press(0, {540, 960});
    Step();
  }
  engine::ScriptedPointerSource* pointers = nullptr;
  engine::Canvas* canvas = nullptr;
  TouchPenetrate* top = nullptr;
};

TEST_F(TouchPenetrateTest, PassesToTheFirstLayerBelowOrToAll) {
  for (bool oneLayer : {true, false}) {
    SCOPED_TRACE(oneLayer);
    // Both passes run in one fixture, so the names left by the first must go.
    calls.clear();
    top->PenetrateOneLayer = oneLayer;
    Down();
    // Without the release the pointer would still be held, and the next pass could not make a new
    // down.
    pointers->Release(0);
    Step();
    const std::vector<std::string> expected =
        oneLayer ? std::vector<std::string>{"middle"} : std::vector<std::string>{"middle", "bottom"};
    EXPECT_EQ(calls, expected);
  }
  EXPECT_TRUE(log->Contains(engine::LogType::Error, "Down"));
}

TEST_F(TouchPenetrateTest, UnfocusedLayerTakesNoPart) {
  // The same press on the same stack; only the focus differs from the test above, where the
  // pass-through did log its "Down" line.
  top->gameObject()->AddComponent<UIFocus>()->IsFocus = false;
  Down();
  EXPECT_EQ(calls, std::vector<std::string>{"middle"});  // the middle layer receives it itself
  EXPECT_FALSE(log->Contains(engine::LogType::Error, "Down"));
}

}  // namespace
}  // namespace uicontrols_test
