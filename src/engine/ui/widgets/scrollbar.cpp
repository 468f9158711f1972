/*
 * Maps a value from 0 to 1 onto the anchors of a handle inside its parent rect, and maps pointer
 * input back to a value. Dragging places the handle under the pointer, while a press beside it
 * moves by one handle length. Set clamps and stores the value, redraws and optionally notifies;
 * the handle's anchors are registered with a tracker while the scrollbar controls them.
 */
#include "engine/ui/widgets/scrollbar.h"

#include <cmath>

#include "engine/core/fields.h"
#include "engine/math/mathf.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rect_transform_utility.h"

namespace engine {

ENGINE_REGISTER(Scrollbar);

void Scrollbar::Fields(FieldVisitor& v) {
  Selectable::Fields(v);
  v("handleRect", handleRect_);
  v("direction", direction_);
  v("value", value_);
  v("size", size_);
  v("numberOfSteps", numberOfSteps_);
  v("onValueChanged", onValueChanged_);
}

void Scrollbar::OnEnable() {
  Selectable::OnEnable();
  // Brings a value filled in through Fields into range without notifying. The explicit redraw
  // after it is needed because Set returns early when the value is unchanged.
  Set(value_, false);
  UpdateVisuals();
}

void Scrollbar::OnDisable() {
  tracker_.Clear();
  Selectable::OnDisable();
}

void Scrollbar::set_handleRect(RectTransform* r) {
  handleRect_ = r;
  UpdateVisuals();
}
void Scrollbar::set_direction(SlideDirection d) {
  direction_ = d;
  UpdateVisuals();
}
void Scrollbar::set_size(float s) {
  s = Mathf::Clamp01(s);
  if (s == size_) return;
  size_ = s;
  UpdateVisuals();
}
void Scrollbar::set_numberOfSteps(int n) {
  numberOfSteps_ = n < 0 ? 0 : n;
  Set(value_, true);
  UpdateVisuals();
}

float Scrollbar::value() const {
  float v = value_;
  // Steps are applied on reading, and value_ keeps the raw number. With 5 steps, 0.3 becomes
  // round(1.2) / 4 = 0.25; a count of 0 or 1 leaves the value continuous.
  if (numberOfSteps_ > 1) v = std::round(v * static_cast<float>(numberOfSteps_ - 1)) / static_cast<float>(numberOfSteps_ - 1);
  return v;
}

void Scrollbar::Set(float v, bool sendCallback) {
  // Old and new are compared after stepping, so movement within one step neither redraws nor
  // notifies.
  float old = value();
  value_ = Mathf::Clamp01(v);
  float now = value();
  if (now == old) return;
  UpdateVisuals();
  if (sendCallback) onValueChanged_.Invoke(now);
}

RectTransform* Scrollbar::container() const {
  RectTransform* h = handleRect_.get();
  return h ? h->parentRectTransform() : nullptr;
}

void Scrollbar::UpdateVisuals() {
  // Drops the previous registration first, so a replaced or cleared handle does not stay
  // registered.
  tracker_.Clear();
  RectTransform* h = handleRect_.get();
  if (!h) return;
  tracker_.Add(this, h, kDrivenAnchors);
  int axis = SlideAxis(direction_);
  // The handle can travel only the part of the track it does not cover. Size 0.2 and value 0.5
  // give 0.4, so the anchors run from 0.4 to 0.6.
  float movement = Mathf::Clamp01(value()) * (1 - size_);
  // The axis across the slide keeps 0 to 1, filling the track's width.
  Vector2 amin = Vector2::zero(), amax = Vector2::one();
  if (SlideReversed(direction_)) {
    amin[axis] = 1 - movement - size_;
    amax[axis] = 1 - movement;
  } else {
    amin[axis] = movement;
    amax[axis] = movement + size_;
  }
  h->set_anchorMin(amin);
  h->set_anchorMax(amax);
}

void Scrollbar::UpdateDrag(const PointerEventData& e) {
  RectTransform* c = container();
  RectTransform* h = handleRect_.get();
  if (!c || !h || e.button != PointerButton::Left) return;
  Vector2 local;
  if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(c, e.position, e.pressEventCamera(), local))
    return;
  int axis = SlideAxis(direction_);
  Rect r = c->rect();
  // Where the handle's low corner would be, in the track's rect.
  Vector2 handleCorner = local - offset_ - r.position() - (h->rect().size() - h->sizeDelta()) * 0.5f;
  // A track of 200 with size 0.2 leaves 160 of travel. A handle that fills the track leaves none,
  // and the division below must not happen.
  float remaining = r.size()[axis] * (1 - size_);
  if (remaining <= 0) return;
  float t = handleCorner[axis] / remaining;
  set_value(SlideReversed(direction_) ? 1 - t : t);
}

void Scrollbar::OnPointerDown(PointerEventData& e) {
  if (e.button != PointerButton::Left || !IsActive() || !IsInteractable()) return;
  Selectable::OnPointerDown(e);
  RectTransform* h = handleRect_.get();
  // A press on the handle itself leaves the value alone, since it may be the start of a drag.
  if (!h || RectTransformUtility::RectangleContainsScreenPoint(h, e.position, e.enterEventCamera())) return;
  Vector2 local;
  if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(h, e.position, e.enterEventCamera(), local))
    return;
  int axis = SlideAxis(direction_);
  // Picks the side of the handle that was pressed; with size 0.2, a value of 0.5 goes to 0.3 or
  // 0.7 before any stepping.
  float dir = local[axis] < 0 ? -1.0f : 1.0f;
  if (SlideReversed(direction_)) dir = -dir;
  set_value(value() + dir * size_);
}

void Scrollbar::OnBeginDrag(PointerEventData& e) {
  if (e.button != PointerButton::Left || !IsActive() || !IsInteractable()) return;
  offset_ = Vector2::zero();
  RectTransform* h = handleRect_.get();
  // Uses the press position because the pointer may have moved since then. The stored offset keeps
  // the grabbed point under the pointer; with a zero offset the handle centres on it.
  if (h && RectTransformUtility::RectangleContainsScreenPoint(h, e.pressPosition, e.enterEventCamera())) {
    Vector2 local;
    if (RectTransformUtility::ScreenPointToLocalPointInRectangle(h, e.pressPosition, e.pressEventCamera(), local))
      offset_ = local - h->rect().center();
  }
}

void Scrollbar::OnDrag(PointerEventData& e) {
  if (!IsActive() || !IsInteractable()) return;
  UpdateDrag(e);
}

}  // namespace engine
