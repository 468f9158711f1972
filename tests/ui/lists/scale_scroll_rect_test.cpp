/*
 * Tests a scroll view whose content can be zoomed by slider, mouse wheel or pinch and moved by
 * dragging. All the zoom routes end in one content scale, held between a lower and an upper limit
 * and mirrored by the slider as a fraction of that range. Wheel and touch input is posted to the
 * input system and takes effect when a frame runs, while the drag handlers are called directly
 * with a hand-made pointer event. The wheel and pinch tests call Active() first, because zoom
 * input is ignored until then.
 */
#include <gtest/gtest.h>

#include "engine/input/input.h"
#include "engine/input/input_event.h"
#include "engine/input/input_system.h"
#include "engine/ui/events/event_data.h"
#include "engine/ui/widgets/slider.h"
#include "list_fixture.h"
#include "ui/lists/scale_scroll_rect.h"

namespace {
using engine::TouchPhase;
using engine::Vector2;
using list_test::NewRect;

// A 400 x 400 viewport at the world origin holding 400 x 400 content, both centred, with a slider.
class ScaleScrollRectTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    view = NewRect("View", nullptr, {400, 400});
    content = NewRect("Content", view, {400, 400});
    content->set_localScale({0.6f, 0.6f, 1});
    slider = NewRect("Slider", nullptr, {100, 20})->gameObject()->AddComponent<engine::Slider>();
    view->gameObject()->SetActive(false);  // fields are set before it wakes, as from a template
    zoom = view->gameObject()->AddComponent<ScaleScrollRect>();
    zoom->set_content(content);
    zoom->set_movementType(engine::MovementType::Unrestricted);
    zoom->set_inertia(false);
    zoom->rectTransform = view;
    zoom->scaleSilder = slider;
    // Activating the object wakes the component, which by now has its content, view and slider,
    // and sets the slider from the content's scale.
    view->gameObject()->SetActive(true);
  }
  void Post(const engine::InputEvent& e) { world->System<engine::InputSystem>().Post(e); }
  // The content is scaled equally in x and y, so one axis is enough.
  float scale() const { return content->localScale().x; }
  // Where a point of the content's own space shows in the viewport.
  Vector2 Shown(Vector2 p) const {
    // Goes through world space, so the content's scale and position both count in the result.
    engine::Vector3 w = content->TransformPoint(engine::Vector3(p.x, p.y, 0));
    return Vector2(view->InverseTransformPoint(w));
  }

  engine::RectTransform* view = nullptr;
  engine::RectTransform* content = nullptr;
  engine::Slider* slider = nullptr;
  ScaleScrollRect* zoom = nullptr;
};

TEST_F(ScaleScrollRectTest, ScaleKeepsThePointUnderThePointerAndStaysInStepWithTheSlider) {
  // The limits are 0.2 and 1.5, a range of 1.3, so a scale of 0.6 puts the slider at 0.4 / 1.3,
  // about 0.31.
  EXPECT_NEAR(slider->value(), (0.6f - 0.2f) / 1.3f, 1e-5f);  // shown on waking

  const Vector2 center(100, 60);
  // The content point that appears at (100, 60) while the scale is 0.6 and the content sits at the
  // origin, about (166.7, 100).
  const Vector2 under(100 / 0.6f, 60 / 0.6f);
  struct Case {
    float asked, applied, fraction;
  } cases[] = {{1.0f, 1.0f, 0.8f / 1.3f}, {5.0f, 1.5f, 1.0f}, {0.05f, 0.2f, 0.0f}};
  for (const Case& c : cases) {
    // Each case starts from the same position and scale; otherwise the chosen point would no
    // longer lie under the pointer.
    content->set_anchoredPosition({0, 0});
    content->set_localScale({0.6f, 0.6f, 1});
    EXPECT_FLOAT_EQ(zoom->Scale(center, c.asked), c.applied);
    EXPECT_FLOAT_EQ(scale(), c.applied);
    EXPECT_NEAR(slider->value(), c.fraction, 1e-5f);  // the slider's echo did not rescale
    Vector2 shown = Shown(under);
    EXPECT_NEAR(shown.x, center.x, 1e-3f) << c.asked;
    EXPECT_NEAR(shown.y, center.y, 1e-3f) << c.asked;
  }

  slider->set_value(0.5f);  // the user moves the slider
  // The slider's fraction is mapped back the other way: 0.2 + 0.65 = 0.85.
  EXPECT_FLOAT_EQ(scale(), 0.2f + 0.5f * 1.3f);
}

TEST_F(ScaleScrollRectTest, EqualLimitsPinTheScale) {
  // With equal limits the range is zero and a fraction of it cannot be divided out, so the slider
  // is expected at 0 and any slider value leads to the same scale.
  zoom->minScale = zoom->maxScale = 1;
  EXPECT_FLOAT_EQ(zoom->Scale({0, 0}, 3), 1);
  zoom->OnValueChange(0.7f);
  EXPECT_FLOAT_EQ(scale(), 1);
  EXPECT_FLOAT_EQ(slider->value(), 0);
}

TEST_F(ScaleScrollRectTest, WheelZoomsOnlyWhileActiveAndOverTheView) {
  // The view reaches from -200 to 200 on both axes, so the pointer is over it and what blocks the
  // first scroll is the inactive state.
  Post(engine::InputEvent::MouseTo({100, 100}));
  Post(engine::InputEvent::ScrollBy({0, 1}));
  Step();
  EXPECT_FLOAT_EQ(scale(), 0.6f);  // not active yet

  zoom->Active();
  Post(engine::InputEvent::ScrollBy({0, 1}));
  Step();
  EXPECT_FLOAT_EQ(scale(), 1.5f);  // 1 + 0.5, clamped
  // The kept size is the base for the next wheel step: 1.5 - 2 * 0.5 = 0.5. The first step counted
  // from 1, not from the content's 0.6, which would have given 1.1.
  EXPECT_FLOAT_EQ(zoom->preSize, 1.5f);
  Post(engine::InputEvent::ScrollBy({0, -2}));
  Step();
  EXPECT_FLOAT_EQ(scale(), 0.5f);

  zoom->UnActive();
  Post(engine::InputEvent::ScrollBy({0, 1}));
  Step();
  EXPECT_FLOAT_EQ(scale(), 0.5f);
}

TEST_F(ScaleScrollRectTest, PinchScalesByTheSpreadAndStopsAtTheLimit) {
  zoom->Active();
  content->set_localScale({1, 1, 1});
  Post(engine::InputEvent::TouchAt(TouchPhase::Began, 0, {100, 200}));
  Post(engine::InputEvent::TouchAt(TouchPhase::Began, 1, {300, 200}));
  Step();
  // The first frame with two fingers just records their distance, 200, so putting them down does
  // not change the scale.
  EXPECT_FLOAT_EQ(scale(), 1);
  Post(engine::InputEvent::TouchAt(TouchPhase::Moved, 0, {50, 200}));
  Post(engine::InputEvent::TouchAt(TouchPhase::Moved, 1, {350, 200}));
  Step();
  // The distance goes from 200 to 300, and 100 / 360 adds about 0.278 to the scale.
  EXPECT_NEAR(scale(), 1 + 100 / (400 * 0.9f), 1e-4f);  // spread grew by 100

  Post(engine::InputEvent::TouchAt(TouchPhase::Moved, 0, {-900, 200}));
  Post(engine::InputEvent::TouchAt(TouchPhase::Moved, 1, {1300, 200}));
  Step();
  // The fingers are now 2200 apart, far more than the limit allows, so the scale stops at the
  // upper limit and the slider at its end.
  EXPECT_FLOAT_EQ(scale(), 1.5f);
  EXPECT_FLOAT_EQ(slider->value(), 1);
}

TEST_F(ScaleScrollRectTest, DragPausesDuringAPinchAndResumesWithoutAJump) {
  content->set_localScale({1, 1, 1});
  engine::PointerEventData e;
  e.button = engine::PointerButton::Left;
  e.position = {0, 0};
  // The drag handlers look at the number of touches as well as the event, so a real touch is
  // posted to go with the hand-made pointer.
  Post(engine::InputEvent::TouchAt(TouchPhase::Began, 0, {0, 0}));
  Step();
  zoom->OnInitializePotentialDrag(e);
  zoom->OnBeginDrag(e);
  e.position = {30, 0};
  zoom->OnDrag(e);
  EXPECT_NEAR(content->anchoredPosition().x, 30, 1e-3f);

  Post(engine::InputEvent::TouchAt(TouchPhase::Began, 1, {200, 0}));
  Step();
  e.position = {130, 0};
  zoom->OnDrag(e);
  EXPECT_NEAR(content->anchoredPosition().x, 30, 1e-3f);  // two fingers: the content holds
  EXPECT_EQ(zoom->touchNum, 2);

  Post(engine::InputEvent::TouchEnd(TouchPhase::Ended, 1));
  // The second finger must be gone from the touch count before the drag goes on; the assert below
  // confirms it.
  Step(2);
  ASSERT_EQ(engine::Input::touchCount(), 1);
  // This call takes 130 as the new starting point with the content still at 30. The next move to
  // 150 therefore adds 20 and gives 50; counted from the old start it would jump to 150.
  zoom->OnDrag(e);  // drag starts afresh here
  EXPECT_EQ(zoom->touchNum, 1);
  EXPECT_NEAR(content->anchoredPosition().x, 30, 1e-3f);
  e.position = {150, 0};
  zoom->OnDrag(e);
  EXPECT_NEAR(content->anchoredPosition().x, 50, 1e-3f);
  zoom->OnEndDrag(e);
  // Ending the drag clears the finger count, so the next drag does not inherit it.
  EXPECT_EQ(zoom->touchNum, 0);
}

TEST_F(ScaleScrollRectTest, ADragCannotBeginWithTwoFingersDown) {
  Post(engine::InputEvent::TouchAt(TouchPhase::Began, 0, {0, 0}));
  Post(engine::InputEvent::TouchAt(TouchPhase::Began, 1, {100, 0}));
  Step();
  engine::PointerEventData e;
  e.button = engine::PointerButton::Left;
  // The start is refused while two touches are down, and lifting one does not start it afterwards.
  // The later move of 40 units has no drag to continue, so the content stays at 0.
  zoom->OnBeginDrag(e);
  Post(engine::InputEvent::TouchEnd(TouchPhase::Ended, 1));
  Step(2);
  e.position = {40, 0};
  zoom->OnDrag(e);
  EXPECT_EQ(content->anchoredPosition().x, 0);
}

}  // namespace
