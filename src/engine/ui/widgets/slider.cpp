/*
 * Keeps a clamped value and shows it through the anchors of the fill and handle rects. Setters and
 * drags end in Set, which clamps, compares, redraws and then optionally raises the callback.
 * Pointer input takes the reverse path: UpdateDrag turns a screen point into a 0..1 position on
 * the parent rect, and set_normalizedValue maps that to the value range. A press on the handle
 * only stores a grab offset for the drags that follow.
 */
#include "engine/ui/widgets/slider.h"

#include <cmath>

#include "engine/core/fields.h"
#include "engine/math/mathf.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rect_transform_utility.h"

namespace engine {

ENGINE_REGISTER(Slider);

void Slider::Fields(FieldVisitor& v) {
  Selectable::Fields(v);
  v("minValue", minValue_);
  v("maxValue", maxValue_);
  v("wholeNumbers", wholeNumbers_);
  v("value", value_);
  v("direction", direction_);
  v("fillRect", fillRect_);
  v("handleRect", handleRect_);
  v("onValueChanged", onValueChanged_);
}

void Slider::RegisterMethods(MethodTable& t) { t.Add("set_value", &Slider::set_value); }

void Slider::OnEnable() {
  Selectable::OnEnable();
  Set(value_, false);
  // Set returns early when the value is unchanged, so the anchors are applied here in either case.
  UpdateVisuals();
}

void Slider::OnDisable() {
  tracker_.Clear();
  Selectable::OnDisable();
}

float Slider::ClampValue(float v) const {
  // Sorting the limits lets minValue_ exceed maxValue_; with 10 and 0 the value is still clamped
  // to 0..10.
  float lo = std::min(minValue_, maxValue_), hi = std::max(minValue_, maxValue_);
  float c = Mathf::Clamp(v, lo, hi);
  if (wholeNumbers_) c = std::round(c);
  return c;
}

float Slider::value() const { return wholeNumbers_ ? std::round(value_) : value_; }

void Slider::set_minValue(float v) {
  minValue_ = v;
  // The stored value is clamped again under the new limit, and listeners hear of it only if that
  // moves it.
  Set(value_, true);
  UpdateVisuals();
}
void Slider::set_maxValue(float v) {
  maxValue_ = v;
  Set(value_, true);
  UpdateVisuals();
}
void Slider::set_wholeNumbers(bool v) {
  wholeNumbers_ = v;
  Set(value_, true);
  UpdateVisuals();
}
void Slider::set_direction(SlideDirection d) {
  direction_ = d;
  UpdateVisuals();
}
void Slider::set_fillRect(RectTransform* r) {
  fillRect_ = r;
  UpdateVisuals();
}
void Slider::set_handleRect(RectTransform* r) {
  handleRect_ = r;
  UpdateVisuals();
}

float Slider::normalizedValue() const {
  // Equal limits leave no span to divide by, so the position is defined as 0.
  if (Mathf::Approximately(minValue_, maxValue_)) return 0;
  return Mathf::InverseLerp(minValue_, maxValue_, value());
}

void Slider::set_normalizedValue(float v) { set_value(Mathf::Lerp(minValue_, maxValue_, v)); }

void Slider::Set(float v, bool sendCallback) {
  float c = ClampValue(v);
  // Compared after clamping, so pushing further past a limit raises no repeated callbacks.
  if (c == value_) return;
  value_ = c;
  UpdateVisuals();
  if (sendCallback) onValueChanged_.Invoke(c);
}

void Slider::UpdateVisuals() {
  // Last pass's driven rects are released first, so a fill or handle that was replaced does not
  // stay tracked.
  tracker_.Clear();
  int axis = SlideAxis(direction_);
  bool reverse = SlideReversed(direction_);
  float n = normalizedValue();
  if (RectTransform* fill = fillRect_.get()) {
    tracker_.Add(this, fill, kDrivenAnchors);
    Vector2 amin = Vector2::zero(), amax = Vector2::one();
    // At n = 0.25 a forward fill spans 0 to 0.25 of the axis, and a reversed one spans 0.75 to 1.
    if (reverse) amin[axis] = 1 - n;
    else amax[axis] = n;
    fill->set_anchorMin(amin);
    fill->set_anchorMax(amax);
  }
  if (RectTransform* handle = handleRect_.get()) {
    tracker_.Add(this, handle, kDrivenAnchors);
    Vector2 amin = Vector2::zero(), amax = Vector2::one();
    amin[axis] = amax[axis] = reverse ? 1 - n : n;
    handle->set_anchorMin(amin);
    handle->set_anchorMax(amax);
  }
}

bool Slider::MayDrag(const PointerEventData& e) const {
  return IsActive() && IsInteractable() && e.button == PointerButton::Left;
}

void Slider::UpdateDrag(const PointerEventData& e, const ICanvasCamera* cam) {
  RectTransform* handle = handleRect_.get();
  RectTransform* fill = fillRect_.get();
  // The handle's parent is preferred as the drag area; the fill's parent serves sliders without a
  // handle.
  RectTransform* click = handle ? handle->parentRectTransform() : (fill ? fill->parentRectTransform() : nullptr);
  if (!click) return;
  int axis = SlideAxis(direction_);
  Rect r = click->rect();
  if (r.size()[axis] <= 0) return;
  Vector2 local;
  if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(click, e.position, cam, local)) return;
  // Makes the point relative to the rect's origin. With an origin of -50 and a width of 100, local
  // 0 becomes 50 and t is 0.5.
  local -= r.position();
  float t = Mathf::Clamp01((local - offset_)[axis] / r.size()[axis]);
  set_normalizedValue(SlideReversed(direction_) ? 1 - t : t);
}

void Slider::OnPointerDown(PointerEventData& e) {
  if (!MayDrag(e)) return;
  Selectable::OnPointerDown(e);
  // An offset left from an earlier grab would shift the jump made by a press beside the handle.
  offset_ = Vector2::zero();
  RectTransform* handle = handleRect_.get();
  const ICanvasCamera* cam = e.enterEventCamera();
  if (handle && RectTransformUtility::RectangleContainsScreenPoint(handle, e.position, cam)) {
    Vector2 local;
    if (RectTransformUtility::ScreenPointToLocalPointInRectangle(handle, e.position, cam, local))
      offset_ = local;
  } else {
    UpdateDrag(e, e.pressEventCamera());
  }
}

void Slider::OnDrag(PointerEventData& e) {
  if (!MayDrag(e)) return;
  UpdateDrag(e, e.pressEventCamera());
}

}  // namespace engine
