#pragma once
#include "engine/assets/texture2d.h"
#include "engine/math/rect.h"
#include "engine/ui/graphics/maskable_graphic.h"

namespace engine {

// Draws a texture (or a plain quad) with the UVs of uvRect.
class RawImage : public MaskableGraphic {
  ENGINE_OBJECT(RawImage, MaskableGraphic)

  void Fields(FieldVisitor& v) override;

  Texture2D* texture() const { return texture_.get(); }
  void set_texture(Texture2D* t);
  Rect uvRect() const { return uvRect_; }
  void set_uvRect(const Rect& r);
  // Sizes the rect to the texture's pixels covered by uvRect.
  void SetNativeSize();

 protected:
  void OnPopulateMesh(VertexHelper& vh) override;

 private:
  Ref<Texture2D> texture_;
  Rect uvRect_{0, 0, 1, 1};
};

}  // namespace engine
