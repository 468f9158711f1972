#pragma once
#include "engine/math/color.h"
#include "engine/render/renderer.h"

namespace engine {

class Sprite;

// Draws a sprite in the world, tinted and optionally mirrored.
class SpriteRenderer : public Renderer {
  ENGINE_OBJECT(SpriteRenderer, Renderer)

  SpriteRenderer() = default;

  Sprite* sprite() const;
  void set_sprite(Sprite* sprite);
  Color color = Color::white();
  bool flipX = false;
  bool flipY = false;

  Bounds localBounds() const override;
  void Fields(FieldVisitor& v) override;

 private:
  Ref<Sprite> sprite_;
};

}  // namespace engine
