/*
 * Declares the slider's range, value and the two optional rects that show it. The stored value is
 * private and reached through Set, so range, rounding and notification are handled in one place.
 * Range and rect changes refresh the visuals themselves, and callers need no separate update.
 */
#pragma once
#include "engine/core/event_list.h"
#include "engine/ui/driven_rect_transform_tracker.h"
#include "engine/ui/widgets/selectable.h"
#include "engine/ui/widgets/slide_direction.h"

namespace engine {

class RectTransform;

// A value between min and max set by dragging along its area: the fill rect spans from the
// start to the value, the handle sits at the value. A press outside the handle jumps there.
class Slider : public Selectable, public IDragHandler, public IInitializePotentialDragHandler {
  ENGINE_OBJECT(Slider, Selectable)

  void Fields(FieldVisitor& v) override;
  // Makes set_value callable by name through the method table.
  static void RegisterMethods(MethodTable& t);
  void OnEnable() override;
  void OnDisable() override;
  void OnRectTransformDimensionsChange() override { UpdateVisuals(); }

  float minValue() const { return minValue_; }
  void set_minValue(float v);
  float maxValue() const { return maxValue_; }
  void set_maxValue(float v);
  bool wholeNumbers() const { return wholeNumbers_; }
  void set_wholeNumbers(bool v);
  // Rounds on reading as well when wholeNumbers_ is on, so a stored fraction is not handed out.
  float value() const;
  void set_value(float v) { Set(v, true); }
  void SetValueWithoutNotify(float v) { Set(v, false); }
  float normalizedValue() const;
  // Takes a fraction of the way from minValue_ to maxValue_, not a value in their units.
  void set_normalizedValue(float v);
  SlideDirection direction() const { return direction_; }
  void set_direction(SlideDirection d);
  RectTransform* fillRect() const { return fillRect_.get(); }
  void set_fillRect(RectTransform* r);
  RectTransform* handleRect() const { return handleRect_.get(); }
  void set_handleRect(RectTransform* r);
  EventList<float>& onValueChanged() { return onValueChanged_; }

  void OnPointerDown(PointerEventData& e) override;
  void OnDrag(PointerEventData& e) override;
  void OnInitializePotentialDrag(PointerEventData& e) override { e.useDragThreshold = false; }

 private:
  float ClampValue(float v) const;
  void Set(float v, bool sendCallback);
  void UpdateVisuals();
  void UpdateDrag(const PointerEventData& e, const ICanvasCamera* cam);
  // Shared test for press and drag: active, interactable and the left button.
  bool MayDrag(const PointerEventData& e) const;

  float minValue_ = 0, maxValue_ = 1;
  bool wholeNumbers_ = false;
  float value_ = 0;
  SlideDirection direction_ = SlideDirection::LeftToRight;
  // Either may be empty; UpdateVisuals skips a missing one, and without both there is no drag
  // area.
  Ref<RectTransform> fillRect_, handleRect_;
  EventList<float> onValueChanged_;
  // Where the handle was grabbed, in its local space; subtracted while dragging so that the handle
  // does not jump to the pointer.
  Vector2 offset_;
  DrivenRectTransformTracker tracker_;
};

}  // namespace engine
