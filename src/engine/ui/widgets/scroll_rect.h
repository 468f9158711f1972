/*
 * Declares a component that turns pointer drags, wheel input and scrollbar values into an anchored
 * position for its content. The event handlers record or apply input as it arrives, and LateUpdate
 * finishes the frame with springing, inertia and change reports. Cached bounds are shared by
 * nearly all of this and are recomputed on demand, which is why the position and bounds getters
 * are not const.
 */
#pragma once
#include "engine/core/enum_names.h"
#include "engine/core/event_list.h"
#include "engine/math/bounds.h"
#include "engine/scene/behaviour.h"
#include "engine/ui/events/event_interfaces.h"
#include "engine/ui/rect_transform.h"

namespace engine {

class RectTransform;
class Scrollbar;

enum class MovementType { Unrestricted, Elastic, Clamped };
ENGINE_ENUM_NAMES(MovementType, {"Unrestricted", 0}, {"Elastic", 1}, {"Clamped", 2});

// Moves its content inside a viewport by dragging and the wheel. Elastic content can be pulled
// past an edge (with resistance) and springs back in `elasticity` seconds; with inertia it
// keeps moving after release and slows by decelerationRate per second. Normalised position
// 0 is the left / bottom edge, 1 the right / top. Scrollbars follow and drive it.
class ScrollRect : public Behaviour,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
  ENGINE_OBJECT(ScrollRect, Behaviour)

  void Fields(FieldVisitor& v) override;
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;

  RectTransform* content() const { return content_.get(); }
  // Only swaps the reference. Velocity and drag state carry over, and the bounds follow at their
  // next update.
  void set_content(RectTransform* c) { content_ = c; }
  // The viewport, or this rect when none is set.
  RectTransform* viewport() const { return viewport_.get(); }
  void set_viewport(RectTransform* v) { viewport_ = v; }
  RectTransform* viewRect() const;
  bool horizontal() const { return horizontal_; }
  void set_horizontal(bool v) { horizontal_ = v; }
  bool vertical() const { return vertical_; }
  void set_vertical(bool v) { vertical_ = v; }
  MovementType movementType() const { return movementType_; }
  void set_movementType(MovementType m) { movementType_ = m; }
  float elasticity() const { return elasticity_; }
  void set_elasticity(float e) { elasticity_ = e; }
  bool inertia() const { return inertia_; }
  void set_inertia(bool v) { inertia_ = v; }
  float decelerationRate() const { return decelerationRate_; }
  void set_decelerationRate(float r) { decelerationRate_ = r; }
  float scrollSensitivity() const { return scrollSensitivity_; }
  void set_scrollSensitivity(float s) { scrollSensitivity_ = s; }
  Vector2 velocity() const { return velocity_; }
  // In anchored-position units per second. LateUpdate uses it when no drag is active, and clears
  // it on an in-range axis if inertia is off.
  void set_velocity(Vector2 v) { velocity_ = v; }
  Scrollbar* horizontalScrollbar() const { return horizontalScrollbar_.get(); }
  void set_horizontalScrollbar(Scrollbar* s);
  Scrollbar* verticalScrollbar() const { return verticalScrollbar_.get(); }
  void set_verticalScrollbar(Scrollbar* s);
  EventList<Vector2>& onValueChanged() { return onValueChanged_; }

  Vector2 normalizedPosition();
  void set_normalizedPosition(Vector2 p);
  float horizontalNormalizedPosition();
  void set_horizontalNormalizedPosition(float v) { SetNormalizedPosition(v, 0); }
  float verticalNormalizedPosition();
  void set_verticalNormalizedPosition(float v) { SetNormalizedPosition(v, 1); }
  bool dragging() const { return dragging_; }

  // Ends coasting only; content outside its edges still springs back in elastic mode.
  void StopMovement() { velocity_ = Vector2::zero(); }

  void OnInitializePotentialDrag(PointerEventData& e) override;
  void OnBeginDrag(PointerEventData& e) override;
  void OnDrag(PointerEventData& e) override;
  void OnEndDrag(PointerEventData& e) override;
  void OnScroll(PointerEventData& e) override;

  // Content and view bounds in the view's local space (for tests and scroll indicators).
  Bounds contentBounds() { UpdateBounds(); return contentBounds_; }
  Bounds viewBounds() { UpdateBounds(); return viewBounds_; }

 private:
  void UpdateBounds();
  // Reads the cached bounds without refreshing them, so they must be current when it is called.
  Vector2 CalculateOffset(Vector2 delta) const;
  void SetContentAnchoredPosition(Vector2 p);
  void SetNormalizedPosition(float value, int axis);
  void UpdateScrollbars(Vector2 offset);
  void UpdatePrevData();
  void BindScrollbar(Scrollbar* s, int axis);
  // Stricter than isActiveAndEnabled: it also demands content, which is what lets the pointer
  // handlers use content_ without a null check.
  bool IsActive() const { return isActiveAndEnabled() && content_.get() != nullptr; }

  Ref<RectTransform> content_, viewport_;
  bool horizontal_ = true, vertical_ = true;
  MovementType movementType_ = MovementType::Elastic;
  // Smoothing time handed to SmoothDamp; tripled in a frame that had wheel scrolling.
  float elasticity_ = 0.1f;
  bool inertia_ = true;
  // Share of the velocity left after one second, so 1 would never slow down and 0 stops at once.
  float decelerationRate_ = 0.135f;
  float scrollSensitivity_ = 1.0f;
  Ref<Scrollbar> horizontalScrollbar_, verticalScrollbar_;
  EventList<Vector2> onValueChanged_;

  Vector2 velocity_;
  // While true, LateUpdate leaves the position to OnDrag and only samples velocity.
  bool dragging_ = false;
  // Lives for one frame: OnScroll sets it and the end of LateUpdate clears it.
  bool scrolling_ = false;
  // Pointer position in the view's local space when the drag began, paired with
  // contentStartPosition_.
  Vector2 pointerStartLocalCursor_;
  Vector2 contentStartPosition_;
  // State at the last report. LateUpdate compares against it to detect change and derives the drag
  // velocity from the position.
  Vector2 prevPosition_;
  Bounds contentBounds_, viewBounds_, prevContentBounds_, prevViewBounds_;
  bool hasPrevData_ = false;
};

}  // namespace engine
