/*
 * Declares the grid group and its settings. The setters pass through the inherited SetProperty,
 * while the four layout overrides do the measuring and placing. Both SetLayout overrides share
 * SetCellsAlongAxis, yet they are not symmetrical: the horizontal one only sizes cells, and
 * positions on both axes wait for the vertical one.
 */
#pragma once
#include "engine/ui/layout/layout_group.h"

namespace engine {

// The order matters: the layout code reads the value modulo 2 as right and divided by 2 as bottom.
// Keep the numbers in the name table below in step.
enum class GridCorner { UpperLeft, UpperRight, LowerLeft, LowerRight };
enum class GridAxis { Horizontal, Vertical };
enum class GridConstraint { Flexible, FixedColumnCount, FixedRowCount };
ENGINE_ENUM_NAMES(GridCorner, {"UpperLeft", 0}, {"UpperRight", 1}, {"LowerLeft", 2}, {"LowerRight", 3});
ENGINE_ENUM_NAMES(GridAxis, {"Horizontal", 0}, {"Vertical", 1});
ENGINE_ENUM_NAMES(GridConstraint, {"Flexible", 0}, {"FixedColumnCount", 1}, {"FixedRowCount", 2});

// Places children in cells of one size, filling from the start corner along the start axis.
// Flexible fits as many columns (or rows) as the rect allows.
class GridLayoutGroup : public LayoutGroup {
  ENGINE_OBJECT(GridLayoutGroup, LayoutGroup)

  void Fields(FieldVisitor& v) override;

  GridCorner startCorner() const { return startCorner_; }
  void set_startCorner(GridCorner c) { SetProperty(startCorner_, c); }
  GridAxis startAxis() const { return startAxis_; }
  void set_startAxis(GridAxis a) { SetProperty(startAxis_, a); }
  Vector2 cellSize() const { return cellSize_; }
  void set_cellSize(Vector2 s) { SetProperty(cellSize_, s); }
  Vector2 spacing() const { return spacing_; }
  void set_spacing(Vector2 s) { SetProperty(spacing_, s); }
  GridConstraint constraint() const { return constraint_; }
  void set_constraint(GridConstraint c) { SetProperty(constraint_, c); }
  int constraintCount() const { return constraintCount_; }
  void set_constraintCount(int n);

  void CalculateLayoutInputHorizontal() override;
  void CalculateLayoutInputVertical() override;
  void SetLayoutHorizontal() override { SetCellsAlongAxis(0); }
  void SetLayoutVertical() override { SetCellsAlongAxis(1); }

 private:
  void SetCellsAlongAxis(int axis);
  int CellsThatFit(int axis) const;

  GridCorner startCorner_ = GridCorner::UpperLeft;
  GridAxis startAxis_ = GridAxis::Horizontal;
  Vector2 cellSize_{100, 100};
  Vector2 spacing_{0, 0};
  GridConstraint constraint_ = GridConstraint::Flexible;
  // Used by the two fixed constraints only. The setter raises values below 1 to 1, and the layout
  // passes repeat that floor because Fields exposes the member directly.
  int constraintCount_ = 2;
};

}  // namespace engine
