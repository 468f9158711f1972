/*
 * Declares a scroll control whose state is a value, a size and a step count, kept apart from the
 * handle rect that shows them. Both public value setters go through Set and differ only in the
 * callback flag. Hover, press and selection state come from Selectable, while a change of the
 * rect's dimensions leads straight to UpdateVisuals.
 */
#pragma once
#include "engine/core/event_list.h"
#include "engine/ui/driven_rect_transform_tracker.h"
#include "engine/ui/widgets/selectable.h"
#include "engine/ui/widgets/slide_direction.h"

namespace engine {

class RectTransform;

// A handle of `size` (0..1 of the track) at `value` (0..1), optionally stepped. Dragging the
// handle moves it; a press on the track beside it steps by one handle size towards the press.
class Scrollbar : public Selectable,
                  public IBeginDragHandler,
                  public IDragHandler,
                  public IInitializePotentialDragHandler {
  ENGINE_OBJECT(Scrollbar, Selectable)

  void Fields(FieldVisitor& v) override;
  void OnEnable() override;
  void OnDisable() override;
  void OnRectTransformDimensionsChange() override { UpdateVisuals(); }

  RectTransform* handleRect() const { return handleRect_.get(); }
  void set_handleRect(RectTransform* r);
  SlideDirection direction() const { return direction_; }
  void set_direction(SlideDirection d);
  float value() const;
  void set_value(float v) { Set(v, true); }
  // Use this when mirroring a value from elsewhere, so that the listeners of onValueChanged are
  // not asked to react.
  void SetValueWithoutNotify(float v) { Set(v, false); }
  float size() const { return size_; }
  void set_size(float s);
  int numberOfSteps() const { return numberOfSteps_; }
  void set_numberOfSteps(int n);
  EventList<float>& onValueChanged() { return onValueChanged_; }

  void OnPointerDown(PointerEventData& e) override;
  void OnBeginDrag(PointerEventData& e) override;
  void OnDrag(PointerEventData& e) override;
  // Turned off before the drag begins, so the handle can follow the pointer without a minimum
  // travel first.
  void OnInitializePotentialDrag(PointerEventData& e) override { e.useDragThreshold = false; }

 private:
  void Set(float v, bool sendCallback);
  void UpdateVisuals();
  void UpdateDrag(const PointerEventData& e);
  RectTransform* container() const;

  Ref<RectTransform> handleRect_;
  SlideDirection direction_ = SlideDirection::LeftToRight;
  float value_ = 0;
  float size_ = 0.2f;
  int numberOfSteps_ = 0;
  EventList<float> onValueChanged_;
  Vector2 offset_;
  DrivenRectTransformTracker tracker_;
};

}  // namespace engine
