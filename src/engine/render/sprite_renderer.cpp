/*
 * Holds the sprite to draw with its tint and mirroring, and derives the local bounds from the
 * sprite.
 */
#include "engine/render/sprite_renderer.h"

#include "engine/assets/sprite.h"
#include "engine/core/fields.h"

namespace engine {

ENGINE_REGISTER(SpriteRenderer);

Sprite* SpriteRenderer::sprite() const { return sprite_.get(); }
void SpriteRenderer::set_sprite(Sprite* sprite) { sprite_ = sprite; }

Bounds SpriteRenderer::localBounds() const {
  Sprite* s = sprite_.get();
  if (!s) return Bounds();
  Bounds b = s->bounds();
  // Mirroring flips the sprite about its pivot.
  if (flipX) b.center.x = -b.center.x;
  // Only the centre changes, as mirroring keeps the size: with both flips a centre of (0.5, 1)
  // becomes (-0.5, -1).
  if (flipY) b.center.y = -b.center.y;
  return b;
}

void SpriteRenderer::Fields(FieldVisitor& v) {
  Renderer::Fields(v);
  v("sprite", sprite_);
  v("color", color);
  v("flipX", flipX);
  v("flipY", flipY);
}

}  // namespace engine
