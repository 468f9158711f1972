#pragma once
#include <vector>

#include "engine/core/object.h"
#include "engine/scene/behaviour.h"
#include "engine/ui/layout/layout_interfaces.h"
#include "engine/ui/rect_transform.h"

// Sizes a target to the summed heights of a list of elements plus a fixed amount, in the
// vertical layout pass. As a layout element it reports the target's current size.
class HUIHeightFitter : public engine::Behaviour,
                        public engine::ILayoutElement,
                        public engine::ILayoutController {
  ENGINE_OBJECT(HUIHeightFitter, engine::Behaviour)

  void Fields(engine::FieldVisitor& v) override;
  void OnEnable() override;
  void OnDisable() override;

  void CalculateLayoutInputHorizontal() override {}
  void CalculateLayoutInputVertical() override;
  void SetLayoutHorizontal() override {}
  void SetLayoutVertical() override;
  float minWidth() const override { return TargetSize().x; }
  float preferredWidth() const override { return TargetSize().x; }
  float flexibleWidth() const override { return TargetSize().x; }
  float minHeight() const override { return TargetSize().y; }
  float preferredHeight() const override { return TargetSize().y; }
  float flexibleHeight() const override { return TargetSize().y; }
  int layoutPriority() const override { return 1; }

  void UpdateHeight();

  bool notWork = false;
  engine::Ref<engine::RectTransform> targetRectTransform;
  std::vector<engine::Ref<engine::RectTransform>> elements;
  float addHeight = 0;

 private:
  // The target, or the own rectangle that stands in for a missing one.
  engine::Vector2 TargetSize() const;
  void FitTarget();
  void SetDirty();
};
