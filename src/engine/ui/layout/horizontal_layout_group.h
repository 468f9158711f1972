/*
 * Lays children in a row by handing both axes to the shared base with isVertical false, so widths
 * add up and heights take the largest.
 */
#pragma once
#include "engine/ui/layout/horizontal_or_vertical_layout_group.h"

namespace engine {

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
  ENGINE_OBJECT(HorizontalLayoutGroup, HorizontalOrVerticalLayoutGroup)

  void CalculateLayoutInputHorizontal() override {
    // Collects the children first; CalcAlongAxis would otherwise measure the previous list.
    LayoutGroup::CalculateLayoutInputHorizontal();
    CalcAlongAxis(0, false);
  }
  void CalculateLayoutInputVertical() override { CalcAlongAxis(1, false); }
  void SetLayoutHorizontal() override { SetChildrenAlongAxis(0, false); }
  void SetLayoutVertical() override { SetChildrenAlongAxis(1, false); }
};

}  // namespace engine
