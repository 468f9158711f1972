/*
 * Drives a vertical scroll view through simulated pointers and checks how its content moves. The
 * fixture builds the view, the content and the ScrollRect, and each test then drags, scrolls or
 * sets positions and steps frames so that the input is handled. Results are read as the content's
 * anchored y, which is 0 at the top and 800 at the bottom, the content height less the view
 * height. The normalised position runs the other way, from 1 at the top to 0 at the bottom.
 */
#include "engine/time/time.h"
#include "engine/ui/graphics/rect_mask_2d.h"
#include "engine/ui/widgets/scroll_rect.h"
#include "engine/ui/widgets/scrollbar.h"
#include "ui_test_support.h"

namespace uitest {
namespace {

// A 400x400 view at the screen centre (x 340..740, y 760..1160) over a 1200 tall content.
class UIScrollRectTest : public UITest {
 protected:
  void SetUp() override {
    UITest::SetUp();
    MakeEventSystem();
    Canvas* canvas = MakeCanvas();
    Image* view = MakeImage("Scroll", canvas, {0, 0}, {400, 400});
    view->gameObject()->AddComponent<RectMask2D>();
    content = MakeRect("Content", view);
    // Anchors and pivot on the view's top edge make the anchored y the scroll distance itself, and
    // a larger y moves the content up. The width follows the view.
    content->set_anchorMin(Vector2(0, 1));
    content->set_anchorMax(Vector2(1, 1));
    content->set_pivot(Vector2(0.5f, 1));
    content->set_sizeDelta(Vector2(0, 1200));
    content->set_anchoredPosition(Vector2::zero());
    scroll = view->gameObject()->AddComponent<ScrollRect>();
    scroll->set_content(content);
    scroll->set_horizontal(false);
    // Lets the view settle on its bounds before a test sends input.
    Step();
  }
  float Y() const { return content->anchoredPosition().y; }
  RectTransform* content = nullptr;
  ScrollRect* scroll = nullptr;
};

TEST_F(UIScrollRectTest, DragMovesTheContentFromWhereTheDragBegan) {
  pointers->Press(0, Vector2(540, 900));
  Step();
  for (float y : {950.0f, 1000.0f, 1050.0f, 1100.0f}) {
    pointers->MoveTo(0, Vector2(540, y));
    Step();
  }
  // The drag starts 50 px in, past the threshold; the rest moves the content.
  EXPECT_NEAR(Y(), 150, 0.01f);
  EXPECT_TRUE(scroll->dragging());
  // 150 of the 800 units are scrolled, so the position is 1 - 0.1875 = 0.8125.
  EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1 - 150.0f / 800.0f, 1e-4f);
  pointers->Release(0);
  Step();
  EXPECT_FALSE(scroll->dragging());
}

TEST_F(UIScrollRectTest, InertiaKeepsMovingAndDecays) {
  // Three moves of 20 px. The first only starts the drag, so the content follows for 40 px.
  Drag(Vector2(540, 900), Vector2(540, 960), 3);
  float v0 = scroll->velocity().y;
  ASSERT_GT(v0, 0);
  float lastY = Y(), lastV = v0;
  for (int i = 0; i < 20; ++i) {
    Step();
    EXPECT_GT(Y(), lastY) << "frame " << i;
    EXPECT_LT(scroll->velocity().y, lastV) << "frame " << i;
    lastY = Y();
    lastV = scroll->velocity().y;
  }
  RunFor(5);
  // Exactly zero, not merely small: the decay has to end, or the content would go on creeping.
  EXPECT_EQ(scroll->velocity().y, 0);
  float rest = Y();
  Step(10);
  EXPECT_EQ(Y(), rest);
  EXPECT_GT(rest, 40) << "inertia carried it past the drag";
  // It came to rest before the bottom edge, so the decay stopped it and not the limit.
  EXPECT_LT(rest, 800);

  // Without inertia the content stops with the pointer.
  scroll->set_inertia(false);
  float before = Y();
  Drag(Vector2(540, 900), Vector2(540, 960), 3);
  Step(5);
  EXPECT_NEAR(Y(), before + 40, 0.01f);
}

TEST_F(UIScrollRectTest, ElasticContentResistsOverscrollAndSpringsBack) {
  // The drag starts at 950 after the first move, so the pull down to 700 is the 250 px measured
  // below.
  pointers->Press(0, Vector2(540, 1000));
  Step();
  for (float y : {950.0f, 850.0f, 750.0f, 700.0f}) {
    pointers->MoveTo(0, Vector2(540, y));
    Step();
  }
  // Pulled 250 past the top: the rubber band gives less than that.
  EXPECT_LT(Y(), -50);
  EXPECT_GT(Y(), -250);
  // With a 400 view this equals 400 * (1 - 1 / (250 * 0.55 / 400 + 1)). The resistance grows with
  // the distance pulled.
  EXPECT_NEAR(Y(), -102.33f, 0.5f);
  pointers->Release(0);
  Step();
  RunFor(1.0);
  EXPECT_NEAR(Y(), 0, 0.5f);
  EXPECT_EQ(scroll->velocity().y, 0);

  // Set once the content is back at the top, so the same pull must now leave it there.
  scroll->set_movementType(MovementType::Clamped);
  Drag(Vector2(540, 1000), Vector2(540, 700), 4);
  EXPECT_NEAR(Y(), 0, 1e-3f) << "clamped content never leaves its edge";
}

TEST_F(UIScrollRectTest, NormalisedPositionWheelAndScrollbar) {
  std::vector<Vector2> changes;
  scroll->onValueChanged().AddListener([&changes](Vector2 p) { changes.push_back(p); });
  scroll->set_verticalNormalizedPosition(0);
  EXPECT_NEAR(Y(), 800, 0.01f);
  scroll->set_normalizedPosition(Vector2(0, 0.5f));
  EXPECT_NEAR(Y(), 400, 0.01f);
  // The listener's results are read only after a frame has run.
  Step();
  ASSERT_FALSE(changes.empty());
  EXPECT_NEAR(changes.back().y, 0.5f, 1e-4f);

  scroll->set_scrollSensitivity(30);
  pointers->MouseMove(Vector2(540, 960));
  // One notch down at sensitivity 30 adds 30 to y: 400 + 30. The pointer has to be over the view
  // for the wheel to reach it.
  pointers->Scroll(Vector2(0, -1));
  Step();
  EXPECT_NEAR(Y(), 430, 0.01f) << "wheel down shows what is below";

  RectTransform* track = MakeRect("Bar", scroll, {250, 0}, {20, 400});
  RectTransform* handle = MakeRect("Handle", track);
  handle->set_sizeDelta(Vector2::zero());
  auto* bar = track->gameObject()->AddComponent<Scrollbar>();
  bar->set_handleRect(handle);
  // Makes the bar's 1 mean the top, in line with the normalised position.
  bar->set_direction(SlideDirection::BottomToTop);
  scroll->set_verticalScrollbar(bar);
  scroll->set_verticalNormalizedPosition(1);
  Step();
  // The handle's share of the track is the visible part of the content, 400 / 1200.
  EXPECT_NEAR(bar->size(), 400.0f / 1200.0f, 1e-4f);
  EXPECT_NEAR(bar->value(), 1, 1e-4f);
  bar->set_value(0.25f);
  // (1 - 0.25) * 800 = 600, read without a step, so the bar moves the content at once.
  EXPECT_NEAR(Y(), 600, 0.01f) << "the scrollbar drives the view";
  scroll->StopMovement();
  EXPECT_EQ(scroll->velocity(), Vector2::zero());
}

TEST_F(UIScrollRectTest, ScrollingUsesUnscaledTime) {
  Time::set_timeScale(0);
  Drag(Vector2(540, 900), Vector2(540, 960), 3);
  float y = Y();
  Step(5);
  EXPECT_GT(Y(), y) << "inertia runs while the game is paused";
  // The time scale is static state and not part of the scene, so it is put back here.
  Time::set_timeScale(1);
}

}  // namespace
}  // namespace uitest
