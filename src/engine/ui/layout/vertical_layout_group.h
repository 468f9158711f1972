/*
 * Routes the four layout passes to the shared horizontal-or-vertical base, passing axis 0 or 1 and
 * a constant true.
 */
#pragma once
#include "engine/ui/layout/horizontal_or_vertical_layout_group.h"

namespace engine {

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
  ENGINE_OBJECT(VerticalLayoutGroup, HorizontalOrVerticalLayoutGroup)

  void CalculateLayoutInputHorizontal() override {
    // Runs before the axis is calculated; the vertical pass does not repeat it.
    LayoutGroup::CalculateLayoutInputHorizontal();
    CalcAlongAxis(0, true);
  }
  void CalculateLayoutInputVertical() override { CalcAlongAxis(1, true); }
  void SetLayoutHorizontal() override { SetChildrenAlongAxis(0, true); }
  void SetLayoutVertical() override { SetChildrenAlongAxis(1, true); }
};

}  // namespace engine
