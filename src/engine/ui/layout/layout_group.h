#pragma once
#include <vector>

#include "engine/math/vector2.h"
#include "engine/scene/behaviour.h"
#include "engine/ui/driven_rect_transform_tracker.h"
#include "engine/ui/layout/layout_interfaces.h"
#include "engine/ui/layout/rect_offset.h"
#include "engine/ui/text_anchor.h"

namespace engine {

class RectTransform;

// Base of the layout groups: collects the active children that take part, keeps the totals it
// reports as a layout element, and places children from the top-left of its rect.
class LayoutGroup : public Behaviour, public ILayoutElement, public ILayoutGroup {
  ENGINE_OBJECT(LayoutGroup, Behaviour)

  void Fields(FieldVisitor& v) override;
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnRectTransformDimensionsChange() override;
  void OnTransformChildrenChanged() override;

  RectOffset padding() const { return padding_; }
  void set_padding(RectOffset p);
  TextAnchor childAlignment() const { return childAlignment_; }
  void set_childAlignment(TextAnchor a);

  void CalculateLayoutInputHorizontal() override;
  void CalculateLayoutInputVertical() override = 0;
  float minWidth() const override { return totalMin_[0]; }
  float preferredWidth() const override { return totalPreferred_[0]; }
  float flexibleWidth() const override { return totalFlexible_[0]; }
  float minHeight() const override { return totalMin_[1]; }
  float preferredHeight() const override { return totalPreferred_[1]; }
  float flexibleHeight() const override { return totalFlexible_[1]; }
  int layoutPriority() const override { return 0; }

  RectTransform* rectTransform() const;
  const std::vector<RectTransform*>& rectChildren() const { return rectChildren_; }
  void SetDirty();

 protected:
  float GetTotalMinSize(int axis) const { return totalMin_[axis]; }
  float GetTotalPreferredSize(int axis) const { return totalPreferred_[axis]; }
  float GetTotalFlexibleSize(int axis) const { return totalFlexible_[axis]; }
  void SetLayoutInputForAxis(float totalMin, float totalPreferred, float totalFlexible, int axis);
  // Where a block of `requiredSpaceWithoutPadding` starts along the axis, by the alignment.
  float GetStartOffset(int axis, float requiredSpaceWithoutPadding) const;
  float GetAlignmentOnAxis(int axis) const;
  // Places a child at `pos` from the top-left along the axis, keeping or setting its size.
  void SetChildAlongAxis(RectTransform* child, int axis, float pos);
  void SetChildAlongAxis(RectTransform* child, int axis, float pos, float size);
  void SetChildAlongAxisWithScale(RectTransform* child, int axis, float pos, float scaleFactor);
  void SetChildAlongAxisWithScale(RectTransform* child, int axis, float pos, float size,
                                  float scaleFactor);
  template <class T>
  void SetProperty(T& field, const T& value) {
    if (field == value) return;
    field = value;
    SetDirty();
  }

  RectOffset padding_;
  TextAnchor childAlignment_ = TextAnchor::UpperLeft;
  DrivenRectTransformTracker tracker_;

 private:
  std::vector<RectTransform*> rectChildren_;
  Vector2 totalMin_, totalPreferred_, totalFlexible_;
};

}  // namespace engine
