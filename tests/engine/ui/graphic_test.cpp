/*
 * Follows a graphic's colour from the component to the renderer and the mesh. Cross-fades tint the
 * canvas renderer over time and leave the graphic's own colour as it was; setting that colour
 * queues an active graphic for a mesh rebuild at the next step. Canvas groups above the graphic
 * multiply into the renderer's inherited alpha.
 */
#include "engine/time/time.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/canvas_renderer.h"
#include "engine/ui/canvas_update_registry.h"
#include "ui_test_support.h"

namespace uitest {
namespace {

class UIGraphicTest : public UITest {
 protected:
  void SetUp() override {
    UITest::SetUp();
    canvas = MakeCanvas();
    image = MakeImage("Img", canvas);
    Step();
  }
  Color RendererColor() const { return image->canvasRenderer()->GetColor(); }
  Canvas* canvas = nullptr;
  Image* image = nullptr;
};

TEST_F(UIGraphicTest, CrossFadeColorAdvancesEachFrame) {
  image->CrossFadeColor(Color(0, 0, 0, 0), 1.0f, false, true);
  EXPECT_EQ(RendererColor(), Color::white()) << "nothing happens before the frame";
  RunFor(0.25, 0.05);
  Color c = RendererColor();
  // A quarter of the way from white to all zeros: 1 - 0.25 = 0.75 in each channel.
  for (float ch : {c.r, c.g, c.b, c.a}) EXPECT_NEAR(ch, 0.75f, 1e-3f);
  RunFor(1.0, 0.05);
  EXPECT_EQ(RendererColor(), Color(0, 0, 0, 0));
  EXPECT_FALSE(image->isCrossFading());
  EXPECT_EQ(image->color(), Color::white()) << "the graphic's own colour is not animated";

  // Starts from the zeros the last fade left, so alpha stays 0 when it is not faded.
  image->CrossFadeColor(Color(1, 0, 0, 1), 1.0f, false, false);
  RunFor(1.0, 0.05);
  EXPECT_EQ(RendererColor(), Color(1, 0, 0, 0)) << "alpha left alone without useAlpha";
  image->CrossFadeAlpha(1.0f, 0, false);
  EXPECT_EQ(RendererColor(), Color(1, 0, 0, 1)) << "zero duration applies at once";
}

TEST_F(UIGraphicTest, CrossFadeHonoursTimeScaleUnlessUnscaled) {
  Time::set_timeScale(0);
  image->CrossFadeAlpha(0, 0.5f, false);
  RunFor(1.0, 0.05);
  EXPECT_FLOAT_EQ(image->canvasRenderer()->GetAlpha(), 1.0f) << "scaled fades stop with the clock";
  image->CrossFadeAlpha(0, 0.5f, true);
  RunFor(0.25, 0.05);
  // Half of the 0.5 s fade from 1 to 0; the unscaled fade takes over from the stalled one.
  EXPECT_NEAR(image->canvasRenderer()->GetAlpha(), 0.5f, 1e-3f);
  RunFor(0.5, 0.05);
  EXPECT_FLOAT_EQ(image->canvasRenderer()->GetAlpha(), 0.0f);
  Time::set_timeScale(1);
}

TEST_F(UIGraphicTest, ColourIsNeverClampedAndRebuildsOncePerFrame) {
  auto& registry = CanvasUpdateRegistry::Get();
  image->set_color(Color(2, -1, 0.5f, 3));
  EXPECT_EQ(image->color(), Color(2, -1, 0.5f, 3));
  image->set_color(Color(2, -1, 0.5f, 4));
  ASSERT_EQ(registry.pendingGraphicRebuilds().size(), 1u) << "queued once however often it changes";
  EXPECT_EQ(registry.pendingGraphicRebuilds()[0], image);
  Step();
  EXPECT_TRUE(registry.pendingGraphicRebuilds().empty());
  // Clamping happens on conversion to bytes: 2 and 4 become 255, -1 becomes 0 and 0.5 rounds to
  // 128.
  EXPECT_EQ(image->mesh().vertices[0].color, Color32(255, 0, 128, 255)) << "vertices hold 8-bit colour";

  image->gameObject()->SetActive(false);
  image->set_color(Color::red());
  EXPECT_TRUE(registry.pendingGraphicRebuilds().empty()) << "inactive graphics wait until enabled";
  EXPECT_TRUE(image->mesh().vertices.empty());
  // Enabling leads to a rebuild, which picks up the red set while inactive.
  image->gameObject()->SetActive(true);
  Step();
  EXPECT_EQ(image->mesh().vertices[0].color, Color32(255, 0, 0, 255));

  // A destroyed graphic in the queue is skipped.
  image->set_color(Color::blue());
  Object::DestroyImmediate(image->gameObject());
  Step();
  EXPECT_TRUE(registry.pendingGraphicRebuilds().empty());
}

TEST_F(UIGraphicTest, GroupAlphaMultipliesThroughParents) {
  RectTransform* panel = MakeRect("Panel", canvas);
  image->transform()->SetParent(panel, false);
  auto* outer = canvas->gameObject()->AddComponent<CanvasGroup>();
  auto* inner = panel->gameObject()->AddComponent<CanvasGroup>();
  outer->set_alpha(0.5f);
  inner->set_alpha(0.5f);
  image->canvasRenderer()->SetAlpha(0.8f);
  // The renderer's own alpha times both groups: 0.8 * 0.5 * 0.5.
  EXPECT_NEAR(image->canvasRenderer()->GetInheritedAlpha(), 0.2f, 1e-5f);
  inner->set_ignoreParentGroups(true);
  // The outer group drops out: 0.8 * 0.5.
  EXPECT_NEAR(image->canvasRenderer()->GetInheritedAlpha(), 0.4f, 1e-5f);
  inner->set_enabled(false);
  // A disabled inner group loses both its alpha and its ignore flag, so the outer 0.5 applies
  // again: the same 0.4 by another route.
  EXPECT_NEAR(image->canvasRenderer()->GetInheritedAlpha(), 0.4f, 1e-5f);
}

}  // namespace
}  // namespace uitest
