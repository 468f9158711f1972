#pragma once
#include "ui/lists/cyclane_rect.h"

// A recycling list whose items run downwards.
class CyclaneVerticalRect : public CyclaneRect {
  ENGINE_OBJECT(CyclaneVerticalRect, CyclaneRect)

  void Fields(engine::FieldVisitor& v) override;

  // Measure a cell by its preferred height instead of its rect.
  bool useLayoutElement = false;

 protected:
  float GetSize(engine::RectTransform* item) override;
  float GetDimension(engine::Vector2 vector) const override { return vector.y; }
  engine::Vector2 GetVector(float value) const override { return {0, value}; }
  bool UpdateItems(const engine::Bounds& viewBounds, const engine::Bounds& contentBounds) override;
  engine::GridConstraint requiredConstraint() const override { return engine::GridConstraint::FixedColumnCount; }
  int wakeDirectionSign() const override { return -1; }
  float SizeToFill() const override;
};
