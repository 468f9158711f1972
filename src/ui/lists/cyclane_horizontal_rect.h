/*
 * Supplies the horizontal measurements and directions that the shared list logic works with.
 */
#pragma once
#include "ui/lists/cyclane_rect.h"

// A recycling list whose items run to the right.
class CyclaneHorizontalRect : public CyclaneRect {
  ENGINE_OBJECT(CyclaneHorizontalRect, CyclaneRect)

 protected:
  float GetSize(engine::RectTransform* item) override;
  float GetDimension(engine::Vector2 vector) const override { return -vector.x; }
  // Negated because content moves left to make up for a cell added in front: a size of 90 gives
  // (-90, 0).
  engine::Vector2 GetVector(float value) const override { return {-value, 0}; }
  bool UpdateItems(const engine::Bounds& viewBounds, const engine::Bounds& contentBounds) override;
  engine::GridConstraint requiredConstraint() const override { return engine::GridConstraint::FixedRowCount; }
  int wakeDirectionSign() const override { return 1; }
  float SizeToFill() const override;
};
