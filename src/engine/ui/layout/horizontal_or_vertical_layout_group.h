#pragma once
#include "engine/ui/layout/layout_group.h"

namespace engine {

// Lays children in a row or a column. Controlling a size makes the group set it from the
// children's layout sizes (min, then preferred, then flexible share of the surplus); force
// expand gives every child a flexible size of at least 1; scale counts the child's local scale.
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
  ENGINE_OBJECT(HorizontalOrVerticalLayoutGroup, LayoutGroup)

  void Fields(FieldVisitor& v) override;

  float spacing() const { return spacing_; }
  void set_spacing(float v) { SetProperty(spacing_, v); }
  bool childForceExpandWidth() const { return childForceExpandWidth_; }
  void set_childForceExpandWidth(bool v) { SetProperty(childForceExpandWidth_, v); }
  bool childForceExpandHeight() const { return childForceExpandHeight_; }
  void set_childForceExpandHeight(bool v) { SetProperty(childForceExpandHeight_, v); }
  bool childControlWidth() const { return childControlWidth_; }
  void set_childControlWidth(bool v) { SetProperty(childControlWidth_, v); }
  bool childControlHeight() const { return childControlHeight_; }
  void set_childControlHeight(bool v) { SetProperty(childControlHeight_, v); }
  bool childScaleWidth() const { return childScaleWidth_; }
  void set_childScaleWidth(bool v) { SetProperty(childScaleWidth_, v); }
  bool childScaleHeight() const { return childScaleHeight_; }
  void set_childScaleHeight(bool v) { SetProperty(childScaleHeight_, v); }
  bool reverseArrangement() const { return reverseArrangement_; }
  void set_reverseArrangement(bool v) { SetProperty(reverseArrangement_, v); }

 protected:
  void CalcAlongAxis(int axis, bool isVertical);
  void SetChildrenAlongAxis(int axis, bool isVertical);

 private:
  void GetChildSizes(RectTransform* child, int axis, bool controlSize, bool forceExpand,
                     float& min, float& preferred, float& flexible) const;

  float spacing_ = 0.0f;
  bool childForceExpandWidth_ = true;
  bool childForceExpandHeight_ = true;
  bool childControlWidth_ = true;
  bool childControlHeight_ = true;
  bool childScaleWidth_ = false;
  bool childScaleHeight_ = false;
  bool reverseArrangement_ = false;
};

}  // namespace engine
