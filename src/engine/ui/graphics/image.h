#pragma once
#include "engine/assets/sprite.h"
#include "engine/core/enum_names.h"
#include "engine/ui/graphics/maskable_graphic.h"
#include "engine/ui/layout/layout_interfaces.h"
#include "engine/ui/raycast_filter.h"

namespace engine {

enum class ImageType { Simple, Sliced, Tiled, Filled };
enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };
// Fill origins by method: Horizontal Left/Right (0/1), Vertical Bottom/Top (0/1), Radial90
// BottomLeft/TopLeft/TopRight/BottomRight (0..3), Radial180 and Radial360 Bottom/Left/Top/Right
// (0..3).
ENGINE_ENUM_NAMES(ImageType, {"Simple", 0}, {"Sliced", 1}, {"Tiled", 2}, {"Filled", 3});
ENGINE_ENUM_NAMES(FillMethod, {"Horizontal", 0}, {"Vertical", 1}, {"Radial90", 2},
                  {"Radial180", 3}, {"Radial360", 4});

// Draws a sprite (or a plain quad without one): stretched, 9-sliced by the sprite border,
// tiled, or partly filled. A sprite pixel is 1 / pixelsPerUnit UI units, where
// pixelsPerUnit = sprite ppu / canvas reference ppu * multiplier.
class Image : public MaskableGraphic, public ILayoutElement, public ICanvasRaycastFilter {
  ENGINE_OBJECT(Image, MaskableGraphic)

  void Fields(FieldVisitor& v) override;

  Sprite* sprite() const { return sprite_.get(); }
  void set_sprite(Sprite* s);
  Sprite* overrideSprite() const { return overrideSprite_.get(); }
  void set_overrideSprite(Sprite* s);
  // The override sprite when set, else the sprite.
  Sprite* activeSprite() const;
  ImageType type() const { return type_; }
  void set_type(ImageType t);
  bool preserveAspect() const { return preserveAspect_; }
  void set_preserveAspect(bool v);
  bool fillCenter() const { return fillCenter_; }
  void set_fillCenter(bool v);
  FillMethod fillMethod() const { return fillMethod_; }
  void set_fillMethod(FillMethod m);
  // Clamped to 0..1.
  float fillAmount() const { return fillAmount_; }
  void set_fillAmount(float v);
  bool fillClockwise() const { return fillClockwise_; }
  void set_fillClockwise(bool v);
  int fillOrigin() const { return fillOrigin_; }
  void set_fillOrigin(int v);
  float pixelsPerUnitMultiplier() const { return pixelsPerUnitMultiplier_; }
  void set_pixelsPerUnitMultiplier(float v);
  float pixelsPerUnit() const;
  // Ray tests pass only where the sprite's texture alpha reaches this (0 tests nothing).
  float alphaHitTestMinimumThreshold() const { return alphaHitTestMinimumThreshold_; }
  void set_alphaHitTestMinimumThreshold(float v) { alphaHitTestMinimumThreshold_ = v; }
  bool hasBorder() const;

  // Sizes the rect to the sprite's pixel size.
  void SetNativeSize();

  void CalculateLayoutInputHorizontal() override {}
  void CalculateLayoutInputVertical() override {}
  float minWidth() const override { return 0; }
  float preferredWidth() const override;
  float flexibleWidth() const override { return -1; }
  float minHeight() const override { return 0; }
  float preferredHeight() const override;
  float flexibleHeight() const override { return -1; }
  int layoutPriority() const override { return 0; }

  bool IsRaycastLocationValid(Vector2 screenPoint, const ICanvasCamera* cam) const override;

 protected:
  void OnPopulateMesh(VertexHelper& vh) override;

 private:
  Ref<Sprite> sprite_;
  Ref<Sprite> overrideSprite_;
  ImageType type_ = ImageType::Simple;
  bool preserveAspect_ = false;
  bool fillCenter_ = true;
  FillMethod fillMethod_ = FillMethod::Radial360;
  float fillAmount_ = 1.0f;
  bool fillClockwise_ = true;
  int fillOrigin_ = 0;
  float pixelsPerUnitMultiplier_ = 1.0f;
  float alphaHitTestMinimumThreshold_ = 0.0f;
  mutable bool warnedUnreadable_ = false;
};

}  // namespace engine
