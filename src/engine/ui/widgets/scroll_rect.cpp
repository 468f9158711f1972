/*
 * Moves a content rect inside a view and keeps scrollbars and listeners in step with it. Drag and
 * wheel handlers set the content's anchored position directly, while LateUpdate adds spring-back
 * and inertia, then reports any change since the last report. Both work from content and view
 * bounds held in the view's local space, so UpdateBounds has to run before offsets or normalised
 * positions are computed. Scrollbars feed values in through their change events and are updated
 * without notification, which keeps the two from driving each other in a loop.
 */
#include "engine/ui/widgets/scroll_rect.h"

#include <cmath>

#include "engine/core/fields.h"
#include "engine/math/mathf.h"
#include "engine/time/time.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rect_transform_utility.h"
#include "engine/ui/widgets/scrollbar.h"

namespace engine {

ENGINE_REGISTER(ScrollRect);

namespace {
// How far content moves when pulled `overStretching` past an edge: less and less per pixel.
float RubberDelta(float overStretching, float viewSize) {
  // An empty view would otherwise divide by zero below.
  if (viewSize <= 0) return 0;
  // With a view of 100, a pull of 100 gives (1 - 1 / 1.55) * 100, about 35.5. The result
  // approaches the view size but does not pass it, and keeps the sign of the pull.
  return (1 - 1 / (std::fabs(overStretching) * 0.55f / viewSize + 1)) * viewSize *
         Mathf::Sign(overStretching);
}
bool SameBounds(const Bounds& a, const Bounds& b) { return a.center == b.center && a.extents == b.extents; }
}  // namespace

void ScrollRect::Fields(FieldVisitor& v) {
  Behaviour::Fields(v);
  v("content", content_);
  v("viewport", viewport_);
  v("horizontal", horizontal_);
  v("vertical", vertical_);
  v("movementType", movementType_);
  v("elasticity", elasticity_);
  v("inertia", inertia_);
  v("decelerationRate", decelerationRate_);
  v("scrollSensitivity", scrollSensitivity_);
  v("horizontalScrollbar", horizontalScrollbar_);
  v("verticalScrollbar", verticalScrollbar_);
  v("onValueChanged", onValueChanged_);
}

void ScrollRect::Awake() { EnsureRectTransform(gameObject()); }

void ScrollRect::OnEnable() {
  BindScrollbar(horizontalScrollbar_.get(), 0);
  BindScrollbar(verticalScrollbar_.get(), 1);
  // Forces the next LateUpdate that has content to refresh the scrollbars and raise
  // onValueChanged, even if nothing moved.
  hasPrevData_ = false;
}

void ScrollRect::OnDisable() {
  // Listeners come off here so that a scrollbar cannot move the content while this component is
  // disabled.
  if (Scrollbar* h = horizontalScrollbar_.get())
    h->onValueChanged().RemoveListener({this, &ScrollRect::set_horizontalNormalizedPosition});
  if (Scrollbar* s = verticalScrollbar_.get())
    s->onValueChanged().RemoveListener({this, &ScrollRect::set_verticalNormalizedPosition});
  dragging_ = false;
  scrolling_ = false;
  velocity_ = Vector2::zero();
}

void ScrollRect::BindScrollbar(Scrollbar* s, int axis) {
  if (!s) return;
  Delegate<void(float)> d = axis == 0 ? Delegate<void(float)>(this, &ScrollRect::set_horizontalNormalizedPosition)
                                      : Delegate<void(float)>(this, &ScrollRect::set_verticalNormalizedPosition);
  // Removing first means that binding the same scrollbar again does not leave two subscriptions.
  s->onValueChanged().RemoveListener(d);
  s->onValueChanged().AddListener(d);
}

void ScrollRect::set_horizontalScrollbar(Scrollbar* s) {
  if (Scrollbar* old = horizontalScrollbar_.get())
    old->onValueChanged().RemoveListener({this, &ScrollRect::set_horizontalNormalizedPosition});
  horizontalScrollbar_ = s;
  // While inactive the reference is only stored; OnEnable does the binding later.
  if (isActiveAndEnabled()) BindScrollbar(s, 0);
}

void ScrollRect::set_verticalScrollbar(Scrollbar* s) {
  if (Scrollbar* old = verticalScrollbar_.get())
    old->onValueChanged().RemoveListener({this, &ScrollRect::set_verticalNormalizedPosition});
  verticalScrollbar_ = s;
  if (isActiveAndEnabled()) BindScrollbar(s, 1);
}

RectTransform* ScrollRect::viewRect() const {
  RectTransform* v = viewport_.get();
  return v ? v : dynamic_cast<RectTransform*>(transform());
}

void ScrollRect::UpdateBounds() {
  RectTransform* view = viewRect();
  if (!view) return;
  Rect vr = view->rect();
  viewBounds_ = Bounds(Vector3(vr.center()), Vector3(vr.size()));
  RectTransform* c = content_.get();
  if (!c) {
    contentBounds_ = Bounds();
    return;
  }
  // Inverted infinities let the first corner replace both limits. Taking all the corners into view
  // space gives an axis-aligned box even if the content is rotated or scaled.
  Vector3 mn = Vector3::positiveInfinity(), mx = Vector3::negativeInfinity();
  for (const Vector3& w : c->GetWorldCorners()) {
    Vector3 p = view->InverseTransformPoint(w);
    mn = Vector3::Min(mn, p);
    mx = Vector3::Max(mx, p);
  }
  Vector3 size = mx - mn, center = (mn + mx) * 0.5f;
  // Content smaller than the view counts as view-sized, grown around the content's pivot.
  Vector2 pivot = c->pivot();
  // Positive where the content is smaller than the view. Content from 0 to 60 with pivot 0 in a
  // view of 100 has an excess of 40, so its centre moves from 30 to 50 and the box becomes 0 to
  // 100, with the pivot edge fixed.
  Vector3 excess = viewBounds_.size() - size;
  if (excess.x > 0) {
    center.x -= excess.x * (pivot.x - 0.5f);
    size.x = viewBounds_.size().x;
  }
  if (excess.y > 0) {
    center.y -= excess.y * (pivot.y - 0.5f);
    size.y = viewBounds_.size().y;
  }
  contentBounds_ = Bounds(center, size);
}

// Returns the correction that would close the gap between content and view edges once the content
// has moved by `delta`. For a view of 0 to 100 and content of 0 to 300, a delta of 20 leaves a gap
// on the left and yields -20. UpdateBounds makes content at least view-sized, so an axis has a gap
// on one side at most. The 0.001 tolerance ignores rounding noise.
Vector2 ScrollRect::CalculateOffset(Vector2 delta) const {
  Vector2 offset;
  if (movementType_ == MovementType::Unrestricted) return offset;
  Vector3 mn = contentBounds_.min(), mx = contentBounds_.max();
  Vector3 vmn = viewBounds_.min(), vmx = viewBounds_.max();
  if (horizontal_) {
    float minOffset = vmn.x - (mn.x + delta.x), maxOffset = vmx.x - (mx.x + delta.x);
    if (minOffset < -0.001f) offset.x = minOffset;
    else if (maxOffset > 0.001f) offset.x = maxOffset;
  }
  if (vertical_) {
    float minOffset = vmn.y - (mn.y + delta.y), maxOffset = vmx.y - (mx.y + delta.y);
    if (maxOffset > 0.001f) offset.y = maxOffset;
    else if (minOffset < -0.001f) offset.y = minOffset;
  }
  return offset;
}

void ScrollRect::SetContentAnchoredPosition(Vector2 p) {
  RectTransform* c = content_.get();
  if (!c) return;
  Vector2 cur = c->anchoredPosition();
  // A locked axis keeps its current position, whatever the caller computed for it.
  if (!horizontal_) p.x = cur.x;
  if (!vertical_) p.y = cur.y;
  if (p.x != cur.x || p.y != cur.y) {
    c->set_anchoredPosition(p);
    UpdateBounds();
  }
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData& e) {
  // Clears leftover velocity before a drag begins, so coasting content does not carry on under the
  // pointer.
  if (e.button == PointerButton::Left) velocity_ = Vector2::zero();
}

void ScrollRect::OnBeginDrag(PointerEventData& e) {
  if (e.button != PointerButton::Left || !IsActive()) return;
  UpdateBounds();
  pointerStartLocalCursor_ = Vector2::zero();
  RectTransformUtility::ScreenPointToLocalPointInRectangle(viewRect(), e.position, e.pressEventCamera(),
                                                           pointerStartLocalCursor_);
  // Together with the start cursor this anchors the whole drag: OnDrag works from these two values
  // rather than adding up small steps, so errors do not build up.
  contentStartPosition_ = content_->anchoredPosition();
  dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& e) {
  if (!dragging_ || e.button != PointerButton::Left || !IsActive()) return;
  Vector2 local;
  if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(viewRect(), e.position, e.pressEventCamera(), local))
    return;
  UpdateBounds();
  Vector2 position = contentStartPosition_ + (local - pointerStartLocalCursor_);
  // The bounds describe the content where it is now, so the offset needs the distance from the
  // current position, not from the drag start.
  Vector2 offset = CalculateOffset(position - content_->anchoredPosition());
  position += offset;
  // The position has just been pulled back to the edge, and elastic mode gives part of the
  // overshoot back. Pulled 100 past the edge of a view of 100, the offset is -100 and the content
  // rests about 35.5 past the edge.
  if (movementType_ == MovementType::Elastic) {
    if (offset.x != 0) position.x -= RubberDelta(offset.x, viewBounds_.size().x);
    if (offset.y != 0) position.y -= RubberDelta(offset.y, viewBounds_.size().y);
  }
  SetContentAnchoredPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData& e) {
  if (e.button == PointerButton::Left) dragging_ = false;
}

void ScrollRect::OnScroll(PointerEventData& e) {
  if (!IsActive()) return;
  UpdateBounds();
  Vector2 delta = e.scrollDelta;
  // Wheel up shows what is above: content moves down.
  delta.y *= -1;
  if (vertical_ && !horizontal_) {
    // With one free axis the stronger wheel component drives it, so a sideways wheel can still
    // scroll a vertical list.
    if (std::fabs(delta.x) > std::fabs(delta.y)) delta.y = delta.x;
    delta.x = 0;
  }
  if (horizontal_ && !vertical_) {
    if (std::fabs(delta.y) > std::fabs(delta.x)) delta.x = delta.y;
    delta.y = 0;
  }
  if (e.IsScrolling()) scrolling_ = true;
  Vector2 position = content_->anchoredPosition() + delta * scrollSensitivity_;
  // Elastic content may pass the edge here and is brought back by LateUpdate.
  if (movementType_ == MovementType::Clamped)
    position += CalculateOffset(position - content_->anchoredPosition());
  SetContentAnchoredPosition(position);
  UpdateBounds();
}

void ScrollRect::LateUpdate() {
  RectTransform* c = content_.get();
  if (!c) return;
  UpdateBounds();
  // Unscaled time keeps the motion independent of the time scale.
  float dt = Time::unscaledDeltaTime();
  Vector2 offset = CalculateOffset(Vector2::zero());
  bool moving = offset.x != 0 || offset.y != 0 || velocity_.x != 0 || velocity_.y != 0;
  if (dt > 0 && !dragging_ && moving) {
    Vector2 position = c->anchoredPosition();
    for (int axis = 0; axis < 2; ++axis) {
      if (movementType_ == MovementType::Elastic && offset[axis] != 0) {
        float speed = velocity_[axis];
        float smooth = scrolling_ ? elasticity_ * 3 : elasticity_;
        // The target is the current position plus the offset, which is the edge itself. SmoothDamp
        // updates `speed` in place, so it is stored back for the next frame, and the 1e-4 floor
        // keeps the smoothing time above zero.
        position[axis] = Mathf::SmoothDamp(position[axis], position[axis] + offset[axis], speed,
                                           std::max(smooth, 1e-4f), Mathf::Infinity, dt);
        if (std::fabs(speed) < 1) speed = 0;
        velocity_[axis] = speed;
      } else if (inertia_) {
        // Raising the rate to dt makes the decay independent of frame rate: at 0.135, a speed of
        // 1000 falls to 135 after one second however many frames that took.
        velocity_[axis] *= std::pow(decelerationRate_, dt);
        // Decay alone would not reach zero, so speeds under one unit per second are cut off.
        if (std::fabs(velocity_[axis]) < 1) velocity_[axis] = 0;
        position[axis] += velocity_[axis] * dt;
      } else {
        velocity_[axis] = 0;
      }
    }
    if (movementType_ == MovementType::Clamped) {
      offset = CalculateOffset(position - c->anchoredPosition());
      position += offset;
    }
    SetContentAnchoredPosition(position);
  }
  // Estimates the release speed while dragging. Blending by dt * 10 smooths jitter: at 0.02
  // seconds per frame the velocity moves 20% of the way to the newest sample. This must precede
  // UpdatePrevData, which overwrites prevPosition_.
  if (dragging_ && inertia_ && dt > 0) {
    Vector2 newVelocity = (c->anchoredPosition() - prevPosition_) / dt;
    velocity_ = Vector2::Lerp(velocity_, newVelocity, dt * 10);
  }
  Vector2 pos = c->anchoredPosition();
  if (!hasPrevData_ || !SameBounds(viewBounds_, prevViewBounds_) ||
      !SameBounds(contentBounds_, prevContentBounds_) || pos != prevPosition_) {
    UpdateScrollbars(offset);
    onValueChanged_.Invoke(normalizedPosition());
    UpdatePrevData();
  }
  scrolling_ = false;
}

void ScrollRect::UpdatePrevData() {
  RectTransform* c = content_.get();
  prevPosition_ = c ? c->anchoredPosition() : Vector2::zero();
  prevViewBounds_ = viewBounds_;
  prevContentBounds_ = contentBounds_;
  hasPrevData_ = true;
}

void ScrollRect::UpdateScrollbars(Vector2 offset) {
  if (Scrollbar* h = horizontalScrollbar_.get()) {
    float cs = contentBounds_.size().x;
    // Overshoot shortens the handle: a view of 100 over content of 400 gives 0.25, but with an
    // offset of 20 it gives 0.2.
    h->set_size(cs > 0 ? Mathf::Clamp01((viewBounds_.size().x - std::fabs(offset.x)) / cs) : 1.0f);
    h->SetValueWithoutNotify(horizontalNormalizedPosition());
  }
  if (Scrollbar* v = verticalScrollbar_.get()) {
    float cs = contentBounds_.size().y;
    v->set_size(cs > 0 ? Mathf::Clamp01((viewBounds_.size().y - std::fabs(offset.y)) / cs) : 1.0f);
    v->SetValueWithoutNotify(verticalNormalizedPosition());
  }
}

Vector2 ScrollRect::normalizedPosition() {
  return Vector2(horizontalNormalizedPosition(), verticalNormalizedPosition());
}

void ScrollRect::set_normalizedPosition(Vector2 p) {
  SetNormalizedPosition(p.x, 0);
  SetNormalizedPosition(p.y, 1);
}

float ScrollRect::horizontalNormalizedPosition() {
  UpdateBounds();
  float cs = contentBounds_.size().x, vs = viewBounds_.size().x;
  // Content that fits has no hidden length to divide by, so the answer is just one end or the
  // other.
  if (cs <= vs || Mathf::Approximately(cs, vs)) return viewBounds_.min().x > contentBounds_.min().x ? 1.0f : 0.0f;
  // Content 300 wide in a view of 100, with its left edge 50 beyond the view's, gives 50 / 200 =
  // 0.25.
  return (viewBounds_.min().x - contentBounds_.min().x) / (cs - vs);
}

float ScrollRect::verticalNormalizedPosition() {
  UpdateBounds();
  float cs = contentBounds_.size().y, vs = viewBounds_.size().y;
  if (cs <= vs || Mathf::Approximately(cs, vs)) return viewBounds_.min().y > contentBounds_.min().y ? 1.0f : 0.0f;
  return (viewBounds_.min().y - contentBounds_.min().y) / (cs - vs);
}

void ScrollRect::SetNormalizedPosition(float value, int axis) {
  RectTransform* c = content_.get();
  if (!c) return;
  UpdateBounds();
  float hidden = contentBounds_.size()[axis] - viewBounds_.size()[axis];
  // The inverse of the getters: 0.25 with 200 hidden puts the content's low edge 50 below the
  // view's. `value` is not clamped, so numbers outside 0 to 1 go past an edge.
  float contentMin = viewBounds_.min()[axis] - value * hidden;
  Vector2 ap = c->anchoredPosition();
  float target = ap[axis] + contentMin - contentBounds_.min()[axis];
  // Skips tiny moves, which also leaves the velocity on this axis untouched.
  if (std::fabs(ap[axis] - target) > 0.01f) {
    ap[axis] = target;
    c->set_anchoredPosition(ap);
    // Stops inertia from carrying the content away from the position just set.
    velocity_[axis] = 0;
    UpdateBounds();
  }
}

}  // namespace engine
