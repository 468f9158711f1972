#pragma once
#include "engine/math/vector2.h"
#include "engine/ui/layout/grid_layout_group.h"

// A grid that takes as many columns as fit its width, centres them through its left padding,
// and lays out the last, incomplete line on its own by the child alignment.
class ExpandGridLayoutGroup : public engine::GridLayoutGroup {
  ENGINE_OBJECT(ExpandGridLayoutGroup, engine::GridLayoutGroup)

  void Fields(engine::FieldVisitor& v) override;
  void CalculateLayoutInputHorizontal() override;
  void SetLayoutVertical() override;

  bool controlLeft = true;

 private:
  // Flexible cell count along the axis; unbounded when a cell and its spacing take no room.
  int CellsThatFitAlong(int axis) const;
  bool warnedNoStep_ = false;
};
