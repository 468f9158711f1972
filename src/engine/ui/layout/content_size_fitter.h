/*
 * Declares a component that sets its rect's width and height from reported layout sizes. Setters,
 * enabling and dimension changes mark the layout dirty, and the layout passes then apply each
 * axis's mode. An unconstrained axis is neither written nor tracked, so its size stays free for
 * other code to set.
 */
#pragma once
#include "engine/core/enum_names.h"
#include "engine/scene/behaviour.h"
#include "engine/ui/driven_rect_transform_tracker.h"
#include "engine/ui/layout/layout_interfaces.h"

namespace engine {

enum class FitMode { Unconstrained, MinSize, PreferredSize };
ENGINE_ENUM_NAMES(FitMode, {"Unconstrained", 0}, {"MinSize", 1}, {"PreferredSize", 2});

// Sizes its own rect to the layout size its components report (a label's text, a group's
// children), per axis.
class ContentSizeFitter : public Behaviour, public ILayoutSelfController {
  ENGINE_OBJECT(ContentSizeFitter, Behaviour)

  void Fields(FieldVisitor& v) override;
  void OnEnable() override { SetDirty(); }
  void OnDisable() override;
  // SetDirty ignores this during a layout rebuild, when the fitter's own writes may be the cause.
  void OnRectTransformDimensionsChange() override { SetDirty(); }

  FitMode horizontalFit() const { return horizontalFit_; }
  void set_horizontalFit(FitMode m);
  FitMode verticalFit() const { return verticalFit_; }
  void set_verticalFit(FitMode m);

  void SetLayoutHorizontal() override;
  void SetLayoutVertical() override;

 private:
  void HandleSelfFittingAlongAxis(int axis);
  void SetDirty();
  FitMode horizontalFit_ = FitMode::Unconstrained;
  FitMode verticalFit_ = FitMode::Unconstrained;
  DrivenRectTransformTracker tracker_;
};

}  // namespace engine
