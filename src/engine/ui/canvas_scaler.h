#pragma once
#include "engine/core/enum_names.h"
#include "engine/math/vector2.h"
#include "engine/scene/behaviour.h"

namespace engine {

class Canvas;

enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
enum class ScreenMatchMode { MatchWidthOrHeight, Expand, Shrink };
ENGINE_ENUM_NAMES(ScaleMode, {"ConstantPixelSize", 0}, {"ScaleWithScreenSize", 1});
ENGINE_ENUM_NAMES(ScreenMatchMode, {"MatchWidthOrHeight", 0}, {"Expand", 1}, {"Shrink", 2});

// Sets the scale factor of the root canvas on its object. With ScaleWithScreenSize the factor
// blends the width and height ratios to the reference resolution logarithmically: 0 matches
// the width, 1 the height.
class CanvasScaler : public Behaviour {
  ENGINE_OBJECT(CanvasScaler, Behaviour)

  void Fields(FieldVisitor& v) override;
  void OnEnable() override;
  void OnDisable() override;

  ScaleMode uiScaleMode() const { return uiScaleMode_; }
  void set_uiScaleMode(ScaleMode m);
  Vector2 referenceResolution() const { return referenceResolution_; }
  void set_referenceResolution(Vector2 r);
  ScreenMatchMode screenMatchMode() const { return screenMatchMode_; }
  void set_screenMatchMode(ScreenMatchMode m);
  float matchWidthOrHeight() const { return matchWidthOrHeight_; }
  void set_matchWidthOrHeight(float m);
  // The factor for ConstantPixelSize.
  float scaleFactor() const { return scaleFactor_; }
  void set_scaleFactor(float s);
  float referencePixelsPerUnit() const { return referencePixelsPerUnit_; }
  void set_referencePixelsPerUnit(float v);

  // The factor for the current screen.
  float ComputeScaleFactor() const;
  // Applies it to the canvas.
  void Handle();

 private:
  ScaleMode uiScaleMode_ = ScaleMode::ConstantPixelSize;
  Vector2 referenceResolution_{800, 600};
  ScreenMatchMode screenMatchMode_ = ScreenMatchMode::MatchWidthOrHeight;
  float matchWidthOrHeight_ = 0.0f;
  float scaleFactor_ = 1.0f;
  float referencePixelsPerUnit_ = 100.0f;
  mutable bool warned_ = false;
};

}  // namespace engine
