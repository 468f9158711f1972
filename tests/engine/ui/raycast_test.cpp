/*
 * Builds small canvases and checks which UI object a screen point hits. The parameterised suite
 * lays out the same stage for each case, lets the case's setup change it, refreshes the canvases
 * and compares the name of the top hit with the expected one. The remaining tests build their own
 * scenes to check the order between canvases, camera canvases and alpha hit testing. An event
 * system is created before the first query in each test.
 */
#include <functional>

#include "engine/ui/canvas_group.h"
#include "engine/ui/graphics/mask.h"
#include "engine/ui/graphics/rect_mask_2d.h"
#include "engine/ui/raycast_filter.h"
#include "ui_test_support.h"

namespace uitest {
namespace {

// A full-screen background, a 400x400 panel at the centre and a 200x200 image on it.
struct Stage {
  Canvas* canvas;
  Image* back;
  RectTransform* panel;
  Image* top;
};

// Placed on the panel, it turns the ray away from Top, a child of the panel. Back is a sibling of
// the panel, so it is still hit.
class RejectAll : public Behaviour, public ICanvasRaycastFilter {
  ENGINE_OBJECT(RejectAll, Behaviour)
  bool IsRaycastLocationValid(Vector2, const ICanvasCamera*) const override { return false; }
};

struct FilterCase {
  // Also becomes the suffix of the generated test name, so it must be unique in the list and use
  // only letters and digits.
  const char* name;
  // Runs after the stage is built and before the canvases are refreshed, so a case may resize, add
  // components or reorder without refreshing anything itself.
  std::function<void(Stage&)> setup;
  Vector2 point;
  const char* expected;  // name of the top hit, or "" for none
};

class UIRaycastFilterTest : public UITest, public ::testing::WithParamInterface<FilterCase> {};

TEST_P(UIRaycastFilterTest, TopHitUnderThePoint) {
  const FilterCase& c = GetParam();
  MakeEventSystem();
  Stage s;
  s.canvas = MakeCanvas();
  s.back = MakeImage("Back", s.canvas, {0, 0}, {1080, 1920});
  s.panel = MakeRect("Panel", s.canvas, {0, 0}, {400, 400});
  s.top = MakeImage("Top", s.panel, {0, 0}, {200, 200});
  c.setup(s);
  Canvas::ForceUpdateCanvases();
  GameObject* hit = TopHit(c.point);
  // A miss gives a null hit, which is turned into an empty string so that it can equal an expected
  // "".
  EXPECT_EQ(hit ? hit->name() : std::string(), std::string(c.expected)) << c.name;
}

// The middle of the 1080x1920 background, where Back, the panel and Top all overlap.
const Vector2 kCenter{540, 960};

// The panel is a bare rect and is not a hit unless a case gives it an Image. Top reaches 100 px
// from the centre, so the point 150 px to the right in OutsideTop falls through to Back. Moving
// the canvas to layer 8 loses Back as well, so nothing is hit.
INSTANTIATE_TEST_SUITE_P(
    Filters, UIRaycastFilterTest,
    ::testing::Values(
        FilterCase{"Plain", [](Stage&) {}, kCenter, "Top"},
        FilterCase{"OutsideTop", [](Stage&) {}, {540 + 150, 960}, "Back"},
        FilterCase{"NotATarget", [](Stage& s) { s.top->set_raycastTarget(false); }, kCenter, "Back"},
        FilterCase{"Inactive", [](Stage& s) { s.top->gameObject()->SetActive(false); }, kCenter, "Back"},
        FilterCase{"Disabled", [](Stage& s) { s.top->set_enabled(false); }, kCenter, "Back"},
        FilterCase{"GroupDoesNotBlock",
                   [](Stage& s) { s.panel->gameObject()->AddComponent<CanvasGroup>()->set_blocksRaycasts(false); },
                   kCenter, "Back"},
        FilterCase{"ChildGroupIgnoresParent",
                   [](Stage& s) {
                     s.panel->gameObject()->AddComponent<CanvasGroup>()->set_blocksRaycasts(false);
                     // Without this flag the panel's group would block Top as in
                     // GroupDoesNotBlock. The child's own group cuts that inheritance, so Top is
                     // hit again.
                     s.top->gameObject()->AddComponent<CanvasGroup>()->set_ignoreParentGroups(true);
                   },
                   kCenter, "Top"},
        FilterCase{"HiddenLayerCanvas", [](Stage& s) { s.canvas->gameObject()->set_layer(8); }, kCenter, ""},
        FilterCase{"RectMaskInside",
                   [](Stage& s) {
                     // The panel now spans x 490..590 while Top still spans 440..640. The point at
                     // x 580 lies inside both.
                     s.panel->set_sizeDelta(Vector2(100, 100));
                     s.panel->gameObject()->AddComponent<RectMask2D>();
                   },
                   {540 + 40, 960}, "Top"},
        FilterCase{"RectMaskOutside",
                   [](Stage& s) {
                     // The point at x 620 is inside Top (up to 640) but outside the shrunken panel
                     // (up to 590), so only the mask can be what rejects Top.
                     s.panel->set_sizeDelta(Vector2(100, 100));
                     s.panel->gameObject()->AddComponent<RectMask2D>();
                   },
                   {540 + 80, 960}, "Back"},
        FilterCase{"StencilMaskOutside",
                   [](Stage& s) {
                     s.panel->set_sizeDelta(Vector2(100, 100));
                     // The Image gives the Mask its shape, and hiding that graphic must not stop
                     // the mask from cutting off hits at x 620.
                     s.panel->gameObject()->AddComponent<Image>();
                     s.panel->gameObject()->AddComponent<Mask>()->set_showMaskGraphic(false);
                   },
                   {540 + 80, 960}, "Back"},
        FilterCase{"StencilMaskInsideHitsTheChild",
                   [](Stage& s) {
                     s.panel->set_sizeDelta(Vector2(100, 100));
                     // At x 580 the panel's own Image and Top both lie under the point. The child
                     // is drawn over its parent, so Top wins.
                     s.panel->gameObject()->AddComponent<Image>();
                     s.panel->gameObject()->AddComponent<Mask>()->set_showMaskGraphic(false);
                   },
                   {540 + 40, 960}, "Top"},
        FilterCase{"CustomFilter", [](Stage& s) { s.panel->gameObject()->AddComponent<RejectAll>(); }, kCenter,
                   "Back"},
        FilterCase{"LaterSiblingOnTop",
                   [](Stage& s) { s.panel->SetAsFirstSibling(); },  // now behind the background
                   kCenter, "Back"}),
    [](const auto& info) { return std::string(info.param.name); });

class UIRaycastTest : public UITest {};

// The sorting order is compared first, and creation order only breaks a tie. Raising A to 5 puts
// it over B at 0, and raising B to 10 reverses that again.
TEST_F(UIRaycastTest, SortingOrderThenHierarchyDecidesBetweenCanvases) {
  MakeEventSystem();
  Canvas* a = MakeCanvas("A", 0);
  MakeImage("ImageA", a);
  Canvas* b = MakeCanvas("B", 0);
  MakeImage("ImageB", b);
  EXPECT_EQ(TopHit(kCenter)->name(), "ImageB") << "same order: the later canvas is drawn last";
  a->set_sortingOrder(5);
  EXPECT_EQ(TopHit(kCenter)->name(), "ImageA");
  EXPECT_GT(a->renderOrder(), b->renderOrder());
  b->set_sortingOrder(10);
  EXPECT_EQ(TopHit(kCenter)->name(), "ImageB");

  PointerEventData data(EventSystem::current());
  data.position = kCenter;
  std::vector<RaycastResult> all;
  // RaycastAll returns each object under the point from the top down, not just the winner, so
  // ImageB comes first and ImageA second.
  EventSystem::current()->RaycastAll(data, all);
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(all[1].gameObject->name(), "ImageA") << "what lies below comes next (click-through)";
}

// A nested canvas without its own sorting is drawn in its place in the root's hierarchy, so the
// later Sibling covers it. With overrideSorting its order 3 is compared with the root's 0 and
// lifts the popup's content above Sibling.
TEST_F(UIRaycastTest, OverrideSortingLiftsANestedCanvas) {
  MakeEventSystem();
  Canvas* root = MakeCanvas("Root", 0);
  RectTransform* popup = MakeRect("Popup", root);
  Canvas* nested = popup->gameObject()->AddComponent<Canvas>();
  MakeImage("UnderPopup", popup);
  MakeImage("Sibling", root);  // later in the hierarchy: drawn over the popup
  EXPECT_EQ(TopHit(kCenter)->name(), "Sibling");
  nested->set_overrideSorting(true);
  nested->set_sortingOrder(3);
  EXPECT_EQ(TopHit(kCenter)->name(), "UnderPopup");
}

TEST_F(UIRaycastTest, CameraCanvasUsesTheCameraAndItsCullingMask) {
  MakeEventSystem();
  GameObject* camGo = GameObject::New("Camera");
  camGo->transform()->set_position(Vector3(0, 0, -10));
  auto* cam = camGo->AddComponent<TestCamera>();
  Canvas* canvas = MakeCanvas();
  canvas->set_renderMode(RenderMode::ScreenSpaceCamera);
  canvas->set_worldCamera(cam);
  canvas->set_planeDistance(100);
  // The plane lies planeDistance in front of the camera: -10 + 100 = 90 on z.
  EXPECT_TRUE(Near(canvas->rectTransform()->position(), Vector3(0, 0, 90)));
  // Spans 50..150 px to the right of the centre, so x 640 hits it and the centre itself misses.
  Image* img = MakeImage("Img", canvas, {100, 0}, {100, 100});
  EXPECT_EQ(TopHit(Vector2(540 + 100, 960)), img->gameObject());
  EXPECT_EQ(TopHit(Vector2(540, 960)), nullptr);
  // Clears only the bit of layer 5 and leaves the other layers visible to the camera.
  cam->mask = ~(1 << 5);
  EXPECT_EQ(TopHit(Vector2(540 + 100, 960)), nullptr) << "the camera does not draw the UI layer";
}

TEST_F(UIRaycastTest, AlphaHitTestReadsTheSpriteTexture) {
  MakeEventSystem();
  Canvas* canvas = MakeCanvas();
  MakeImage("Back", canvas, {0, 0}, {1080, 1920});
  auto* tex = world->CreateObject<Texture2D>(2, 1);
  // The left texel is transparent and the right one opaque, so each half of the 200 px wide image
  // answers differently.
  tex->SetPixel(0, 0, Color(1, 1, 1, 0));
  tex->SetPixel(1, 0, Color(1, 1, 1, 1));
  auto* sprite = world->CreateObject<Sprite>();
  sprite->texture = tex;
  sprite->rect = Rect(0, 0, 2, 1);
  Image* img = MakeImage("Shape", canvas, {0, 0}, {200, 100});
  img->set_sprite(sprite);
  // At x 450 the point is 10 px into the image, 10 / 200 * 2 = 0.1, which reads texel 0 with alpha
  // 0, below the threshold. At x 630 it is 1.9, which reads texel 1 with alpha 1.
  img->set_alphaHitTestMinimumThreshold(0.5f);
  EXPECT_EQ(TopHit(Vector2(540 - 90, 960))->name(), "Back") << "transparent half lets the ray through";
  EXPECT_EQ(TopHit(Vector2(540 + 90, 960))->name(), "Shape");
}

}  // namespace
}  // namespace uitest
