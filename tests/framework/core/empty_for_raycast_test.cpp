/*
 * Checks a UI element that draws nothing yet still catches pointer events. The fixture builds a
 * canvas with an image behind a smaller invisible target. One test inspects the meshes after a
 * rebuild, and the other raycasts through the current event system and compares the name of the
 * front hit.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/screen.h"
#include "engine/scene/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/events/event_system.h"
#include "engine/ui/events/graphic_raycaster.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/rect_transform.h"
#include "framework/core/empty_for_raycast.h"
#include "support/engine_fixture.h"

namespace {
using namespace engine;
using ZelkGameLibs::EmptyForRaycast;

// A full-screen image under a 200x200 invisible hit target at the screen centre.
class EmptyForRaycastTest : public testing_support::EngineTest {
 protected:
  // The order matters: MakeRect parents to canvas, so the canvas must exist first, and Back is
  // made before Target so that the target lies in front of it. The forced update builds the
  // meshes, which lets a test read them without stepping first.
  void SetUp() override {
    EngineTest::SetUp();
    Screen::SetResolution(1080, 1920);
    GameObject::New("EventSystem")->AddComponent<EventSystem>();
    GameObject* canvasObject = GameObject::New("Canvas");
    canvasObject->set_layer(5);
    canvas = canvasObject->AddComponent<Canvas>();
    canvasObject->AddComponent<GraphicRaycaster>();
    back = MakeRect("Back", {1080, 1920})->gameObject()->AddComponent<Image>();
    target = MakeRect("Target", {200, 200})->gameObject()->AddComponent<EmptyForRaycast>();
    Canvas::ForceUpdateCanvases();
  }

  RectTransform* MakeRect(const std::string& name, Vector2 size) {
    GameObject* go = GameObject::New(name);
    go->set_layer(5);
    auto* rt = go->AddComponent<RectTransform>();
    rt->SetParent(canvas->transform(), false);
    rt->set_sizeDelta(size);
    return rt;
  }

  // Returns the name of the first hit, or an empty string when nothing was hit, so a miss shows up
  // as a plain mismatch and not as a bad access.
  std::string TopHit(Vector2 point) {
    PointerEventData data(EventSystem::current());
    data.position = point;
    std::vector<RaycastResult> hits;
    EventSystem::current()->RaycastAll(data, hits);
    return hits.empty() ? std::string() : hits.front().gameObject->name();
  }

  Canvas* canvas = nullptr;
  Image* back = nullptr;
  EmptyForRaycast* target = nullptr;
};

TEST_F(EmptyForRaycastTest, DrawsNoVerticesEvenAfterARebuild) {
  EXPECT_EQ(back->mesh().vertices.size(), 4u);  // the stage does draw
  EXPECT_TRUE(target->mesh().vertices.empty());
  // A new colour and a new size both call for a rebuild. The clean dirty flag after the step shows
  // that the rebuild has been done, so the empty mesh is its result and not a leftover.
  target->set_color(Color::red());
  target->rectTransform()->set_sizeDelta({300, 300});
  Step();
  EXPECT_FALSE(target->verticesDirty());
  EXPECT_TRUE(target->mesh().vertices.empty());
  EXPECT_TRUE(target->mesh().indices.empty());
}

TEST_F(EmptyForRaycastTest, TakesPointerHitsOverItsRect) {
  struct Case {
    const char* name;
    bool raycastTarget;
    Vector2 point;
    const char* expected;
  };
  // The target reaches 100 units from the centre each way, so an offset of 95 hits it and 150
  // passes it. With raycastTarget off, even the centre falls through to Back.
  const Case cases[] = {{"centre", true, {540, 960}, "Target"},
                        {"inside edge", true, {540 + 95, 960 - 95}, "Target"},
                        {"outside", true, {540 + 150, 960}, "Back"},
                        {"not a target", false, {540, 960}, "Back"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    target->set_raycastTarget(c.raycastTarget);
    EXPECT_EQ(TopHit(c.point), c.expected);
  }
}

}  // namespace
