/*
 * Declares a component that resizes its own rect to hold a ratio. Its callbacks and setters lead
 * to one method, UpdateRect, which recomputes everything from the current mode, ratio and rect, so
 * they can arrive in any order. The tracker holds what is driven until the next update or until
 * the component is disabled.
 */
#pragma once
#include "engine/core/enum_names.h"
#include "engine/scene/behaviour.h"
#include "engine/ui/driven_rect_transform_tracker.h"
#include "engine/ui/layout/layout_interfaces.h"

namespace engine {

enum class AspectMode { None, WidthControlsHeight, HeightControlsWidth, FitInParent, EnvelopeParent };
ENGINE_ENUM_NAMES(AspectMode, {"None", 0}, {"WidthControlsHeight", 1}, {"HeightControlsWidth", 2},
                  {"FitInParent", 3}, {"EnvelopeParent", 4});

// Keeps its rect at a width / height ratio, from one side or inside / around the parent.
class AspectRatioFitter : public Behaviour, public ILayoutSelfController {
  ENGINE_OBJECT(AspectRatioFitter, Behaviour)

  void Fields(FieldVisitor& v) override;
  void OnEnable() override { UpdateRect(); }
  void OnDisable() override { tracker_.Clear(); }
  void OnRectTransformDimensionsChange() override { UpdateRect(); }
  void OnTransformParentChanged() override { UpdateRect(); }

  AspectMode aspectMode() const { return aspectMode_; }
  void set_aspectMode(AspectMode m);
  float aspectRatio() const { return aspectRatio_; }
  void set_aspectRatio(float r);

  // Handles both axes in one go, which is why the vertical pass below is empty.
  void SetLayoutHorizontal() override { UpdateRect(); }
  void SetLayoutVertical() override {}
  void UpdateRect();

 private:
  AspectMode aspectMode_ = AspectMode::None;
  float aspectRatio_ = 1.0f;
  // True only while UpdateRect is writing to the rect.
  bool updating_ = false;
  DrivenRectTransformTracker tracker_;
};

}  // namespace engine
