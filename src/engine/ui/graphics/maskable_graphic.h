#pragma once
#include "engine/ui/graphics/graphic.h"

namespace engine {

// A graphic that masks clip: rect masks above it set its clip rect (and cull it when it is
// wholly outside); stencil masks above it count in its mask depth.
class MaskableGraphic : public Graphic {
  ENGINE_OBJECT(MaskableGraphic, Graphic)

  void Fields(FieldVisitor& v) override;
  void OnEnable() override;

  bool maskable() const { return maskable_; }
  void set_maskable(bool v);
  // Number of enabled stencil masks above (and on) this graphic.
  int maskDepth() const;
  // Recomputes the clip rect from the enabled rect masks above, in root canvas space.
  void RecalculateClipping();
  // The graphic's rect in root canvas space.
  Rect canvasRect() const;

 protected:
  void UpdateMaterial() override;

  bool maskable_ = true;
};

}  // namespace engine
