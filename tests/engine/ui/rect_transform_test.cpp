/*
 * Checks where rects land once canvas scale, anchors, pivots and offsets are applied, mostly
 * against positions worked out by hand. On these canvases world units are screen pixels with the
 * origin at the lower left, while sizes and anchored positions are in canvas units, which the
 * scale factor multiplies. Tests build a canvas, place rects under it, change one property at a
 * time and read back rects, corners or positions. Most results are read straight after the setter,
 * without stepping a frame.
 */
#include <map>

#include "engine/core/fields.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/rect_transform_utility.h"
#include "ui_test_support.h"

namespace uitest {
namespace {

// Counts size notifications.
struct ResizeCounter : Component {
  ENGINE_OBJECT(ResizeCounter, Component)
  int changes = 0;
  void OnRectTransformDimensionsChange() override { ++changes; }
};

class UIRectTransformTest : public UITest {};

struct ScalerCase {
  int width, height;
  float match;
  // Expected factor for a 1080x1920 reference: (width / 1080)^(1 - match) * (height / 1920)^match.
  // For 1080x2400 at match 0.5 this is sqrt(1 * 1.25) = 1.118; a plain average would give 1.125,
  // which the 1e-3 tolerance rejects.
  float scale;
};

class UIScaledCanvasTest : public UITest, public ::testing::WithParamInterface<ScalerCase> {};

TEST_P(UIScaledCanvasTest, CornerAnchoredRectLandsWhereTheScaleSays) {
  const ScalerCase& c = GetParam();
  // The resolution is set before the canvas exists, so the scale can be checked without stepping a
  // frame.
  Screen::SetResolution(c.width, c.height);
  Canvas* canvas = MakeCanvas();
  auto* scaler = canvas->gameObject()->AddComponent<CanvasScaler>();
  scaler->set_uiScaleMode(ScaleMode::ScaleWithScreenSize);
  scaler->set_referenceResolution(Vector2(1080, 1920));
  scaler->set_matchWidthOrHeight(c.match);
  EXPECT_NEAR(canvas->scaleFactor(), c.scale, 1e-3f);

  auto* root = canvas->rectTransform();
  // The root rect is the screen measured in canvas units. 1536x2048 at scale 1.066667 gives
  // 1440x1920.
  EXPECT_TRUE(Near(root->rect().size(), Vector2(c.width / c.scale, c.height / c.scale), 0.01f));

  // Top-right corner, 20 in and 30 down, pivot at its top-right.
  RectTransform* badge = MakeRect("Badge", canvas);
  badge->set_anchorMin(Vector2(1, 1));
  badge->set_anchorMax(Vector2(1, 1));
  badge->set_pivot(Vector2(1, 1));
  // Canvas units with y pointing up, so negative values move the badge left and down from the
  // corner.
  badge->set_anchoredPosition(Vector2(-20, -30));
  badge->set_sizeDelta(Vector2(200, 100));
  auto corners = badge->GetWorldCorners();
  float s = c.scale, w = static_cast<float>(c.width), h = static_cast<float>(c.height);
  // Corner 2 is the upper right and corner 0 the lower left. The far offsets are inset plus size,
  // 20 + 200 and 30 + 100, all multiplied by the scale. On 1080x2400 at scale 1.25 the corners are
  // (1055, 2362.5) and (805, 2237.5).
  EXPECT_TRUE(Near(corners[2], Vector3(w - 20 * s, h - 30 * s, 0), 0.05f));
  EXPECT_TRUE(Near(corners[0], Vector3(w - 220 * s, h - 130 * s, 0), 0.05f));
  // The Transform world queries agree with the rect.
  EXPECT_TRUE(Near(badge->position(), corners[2], 0.05f));
}

INSTANTIATE_TEST_SUITE_P(
    Screens, UIScaledCanvasTest,
    ::testing::Values(ScalerCase{1080, 1920, 0.0f, 1.0f}, ScalerCase{1080, 1920, 1.0f, 1.0f},
                      ScalerCase{720, 1280, 0.5f, 0.666667f}, ScalerCase{1080, 2400, 0.0f, 1.0f},
                      ScalerCase{1080, 2400, 1.0f, 1.25f}, ScalerCase{1080, 2400, 0.5f, 1.118034f},
                      ScalerCase{1536, 2048, 0.0f, 1.422222f}, ScalerCase{1536, 2048, 1.0f, 1.066667f},
                      ScalerCase{1536, 2048, 0.5f, 1.231684f}));

TEST_F(UIRectTransformTest, RootCanvasFollowsTheScreenOnTheNextFrame) {
  Canvas* canvas = MakeCanvas();
  auto* scaler = canvas->gameObject()->AddComponent<CanvasScaler>();
  scaler->set_uiScaleMode(ScaleMode::ScaleWithScreenSize);
  scaler->set_referenceResolution(Vector2(1080, 1920));
  // Changed after the scaler is set up, so the canvas has to notice it during Step. Both axes
  // double, so the factor is 2 for any match value, the root keeps 1080x1920 units and its centre
  // moves to pixel (1080, 1920).
  Screen::SetResolution(2160, 3840);
  Step();
  EXPECT_NEAR(canvas->scaleFactor(), 2.0f, 1e-4f);
  EXPECT_TRUE(Near(canvas->rectTransform()->rect().size(), Vector2(1080, 1920)));
  EXPECT_TRUE(Near(canvas->rectTransform()->position(), Vector3(1080, 1920, 0)));
}

TEST_F(UIRectTransformTest, ZeroReferenceResolutionLogsAndKeepsScaleOne) {
  Canvas* canvas = MakeCanvas();
  auto* scaler = canvas->gameObject()->AddComponent<CanvasScaler>();
  scaler->set_uiScaleMode(ScaleMode::ScaleWithScreenSize);
  // One zero axis is enough: dividing the screen width by it would give no usable factor, so the
  // scale stays at 1 and an error is logged.
  scaler->set_referenceResolution(Vector2(0, 1920));
  EXPECT_FLOAT_EQ(canvas->scaleFactor(), 1.0f);
  EXPECT_TRUE(log->Contains(LogType::Error, "reference resolution"));
}

TEST_F(UIRectTransformTest, StretchedAnchorsWithOffsetsFollowTheParent) {
  Canvas* canvas = MakeCanvas();
  RectTransform* panel = MakeRect("Panel", canvas, Vector2(0, 0), Vector2(400, 300));
  RectTransform* inner = MakeRect("Inner", panel);
  inner->set_anchorMin(Vector2(0, 0));
  inner->set_anchorMax(Vector2(1, 1));
  inner->set_offsetMin(Vector2(10, 20));
  // offsetMax is measured from the upper right anchor, so negative values are insets. The size is
  // 400 - 10 - 30 = 360 by 300 - 20 - 40 = 240.
  inner->set_offsetMax(Vector2(-30, -40));
  EXPECT_TRUE(Near(inner->rect().size(), Vector2(360, 240)));
  EXPECT_TRUE(Near(inner->offsetMin(), Vector2(10, 20)));
  EXPECT_TRUE(Near(inner->offsetMax(), Vector2(-30, -40)));
  auto c = inner->GetWorldCorners();
  // Panel spans 340..740 x 810..1110 on the 1080x1920 screen.
  EXPECT_TRUE(Near(c[0], Vector3(350, 830, 0)));
  // The panel's upper right corner less the insets: 740 - 30 and 1110 - 40.
  EXPECT_TRUE(Near(c[2], Vector3(710, 1070, 0)));

  // Added after the layout above, so only the changes that follow are counted.
  auto* counter = inner->gameObject()->AddComponent<ResizeCounter>();
  // The panel grows about its centre to x 290..790. The insets stay, so inner becomes 500 - 40 =
  // 460 wide and starts at 290 + 10 = 300.
  panel->set_sizeDelta(Vector2(500, 300));
  EXPECT_EQ(counter->changes, 1);
  EXPECT_TRUE(Near(inner->rect().size(), Vector2(460, 240)));
  EXPECT_TRUE(Near(inner->GetWorldCorners()[0], Vector3(300, 830, 0)));
  panel->set_anchoredPosition(Vector2(100, 0));
  EXPECT_EQ(counter->changes, 1) << "moving does not resize";
}

TEST_F(UIRectTransformTest, PivotAndSizeHelpers) {
  Canvas* canvas = MakeCanvas();
  RectTransform* panel = MakeRect("Panel", canvas, Vector2(0, 0), Vector2(400, 300));
  RectTransform* rt = MakeRect("R", panel);
  rt->set_pivot(Vector2(0, 1));
  // The rect is relative to the pivot. With the pivot at the upper left, the 100x100 rect runs
  // right from 0 and down to -100.
  EXPECT_EQ(rt->rect(), Rect(0, -100, 100, 100));

  rt->set_anchorMin(Vector2(0, 0));
  rt->set_anchorMax(Vector2(1, 0));
  // The anchors span the panel's 400 units, and sizeDelta is the difference from that span: 250 -
  // 400 = -150.
  rt->SetSizeWithCurrentAnchors(RectAxis::Horizontal, 250);
  EXPECT_FLOAT_EQ(rt->rect().width, 250);
  EXPECT_FLOAT_EQ(rt->sizeDelta().x, -150);

  rt->set_pivot(Vector2(0.5f, 0.5f));
  // Each call settles one axis and leaves the other alone, so the two together define the rect.
  rt->SetInsetAndSizeFromParentEdge(RectEdge::Top, 10, 50);
  rt->SetInsetAndSizeFromParentEdge(RectEdge::Right, 20, 80);
  auto c = rt->GetWorldCorners();
  // Panel: x 340..740, y 810..1110.
  EXPECT_TRUE(Near(c[2], Vector3(720, 1100, 0)));
  // From the right edge, 740 - 20 = 720 and 720 - 80 = 640. From the top, 1110 - 10 = 1100 and
  // 1100 - 50 = 1050.
  EXPECT_TRUE(Near(c[0], Vector3(640, 1050, 0)));
}

TEST_F(UIRectTransformTest, ReparentKeepsAnchoredOrWorldPosition) {
  Canvas* canvas = MakeCanvas();
  RectTransform* a = MakeRect("A", canvas, Vector2(-200, 0), Vector2(300, 300));
  RectTransform* b = MakeRect("B", canvas, Vector2(200, 0), Vector2(300, 300));
  RectTransform* item = MakeRect("Item", a, Vector2(10, 20));

  // With false the anchored position is kept, so the item jumps along with its new parent's centre
  // at x 740.
  item->SetParent(b, false);
  EXPECT_TRUE(Near(item->anchoredPosition(), Vector2(10, 20)));
  EXPECT_TRUE(Near(item->position(), Vector3(540 + 200 + 10, 960 + 20, 0)));

  Vector3 world = item->position();
  // With true the world position is kept and the anchored one recomputed. The item stays at x 750,
  // and A's centre is at 340, which gives 410.
  item->SetParent(a, true);
  EXPECT_TRUE(Near(item->position(), world));
  EXPECT_TRUE(Near(item->anchoredPosition(), Vector2(410, 20)));

  // A local position written through Transform moves the anchored position.
  item->set_localPosition(Vector3(-5, 6, 0));
  EXPECT_TRUE(Near(item->anchoredPosition(), Vector2(-5, 6)));
}

TEST_F(UIRectTransformTest, FieldsWrittenByNameApplyWhenTheObjectWakes) {
  // Stands in for a template loader: it writes listed Vector2 fields straight through their
  // pointers, bypassing the setters. Fields that have another type or are not listed stay as they
  // are.
  struct Writer : FieldVisitor {
    std::map<std::string, Vector2> values;
    void Visit(std::string_view name, FieldRef f) override {
      auto it = values.find(std::string(name));
      if (auto* p = std::get_if<Vector2*>(&f.value); p && it != values.end()) **p = it->second;
    }
  };
  Canvas* canvas = MakeCanvas();
  // Must come before the object is created, so that it does not wake before its fields are
  // written.
  world->SuspendAwake();
  GameObject* go = GameObject::New("FromTemplate");
  auto* rt = go->AddComponent<RectTransform>();
  rt->SetParent(canvas->transform(), false);
  Writer w;
  w.values = {{"anchorMin", {0, 0}}, {"anchorMax", {0, 0}}, {"pivot", {0, 0}},
              {"anchoredPosition", {30, 40}}, {"sizeDelta", {50, 60}}};
  rt->Fields(w);
  // Waking applies the raw values. Anchors and pivot are all at the lower left, so the anchored
  // position is also the screen position.
  world->ResumeAwake();
  EXPECT_TRUE(Near(rt->position(), Vector3(30, 40, 0)));
  EXPECT_EQ(rt->rect(), Rect(0, 0, 50, 60));
}

TEST_F(UIRectTransformTest, ScreenPointConversionsAndFlip) {
  Canvas* canvas = MakeCanvas();
  RectTransform* rt = MakeRect("R", canvas, Vector2(100, 50), Vector2(200, 100));
  Vector2 local;
  // A null camera means that screen and world coordinates are the same. The rect's centre is at
  // (640, 1010), so the point is (10, 10) away from it.
  ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(rt, Vector2(650, 1020), nullptr, local));
  EXPECT_TRUE(Near(local, Vector2(10, 10)));
  // The rect spans x 540..740 and y 960..1060, so 739 and 741 test either side of its right edge.
  EXPECT_TRUE(RectTransformUtility::RectangleContainsScreenPoint(rt, Vector2(739, 1059)));
  EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(rt, Vector2(741, 1010)));
  EXPECT_TRUE(Near(RectTransformUtility::WorldToScreenPoint(nullptr, rt->position()), Vector2(640, 1010)));

  rt->set_anchorMin(Vector2(0.2f, 0.5f));
  rt->set_anchorMax(Vector2(0.4f, 0.5f));
  rt->set_pivot(Vector2(0.25f, 0.5f));
  // Axis 0 is x. The anchors are mirrored and swapped so that min stays below max: 1 - 0.4 = 0.6
  // and 1 - 0.2 = 0.8. The pivot becomes 1 - 0.25 = 0.75 and the anchored x changes sign, while y
  // values stay.
  RectTransformUtility::FlipLayoutOnAxis(rt, 0, false, false);
  EXPECT_TRUE(Near(rt->anchorMin(), Vector2(0.6f, 0.5f)));
  EXPECT_TRUE(Near(rt->anchorMax(), Vector2(0.8f, 0.5f)));
  EXPECT_TRUE(Near(rt->pivot(), Vector2(0.75f, 0.5f)));
  EXPECT_TRUE(Near(rt->anchoredPosition(), Vector2(-100, 50)));
}

}  // namespace
}  // namespace uitest
