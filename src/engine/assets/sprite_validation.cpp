/*
 * Reports mistakes in a sprite's data through ctx.Error and carries on after each check, so one
 * load can list several; the sprite itself is not changed.
 */
#include "engine/assets/sprite_validation.h"

#include "engine/assets/content_context.h"
#include "engine/assets/sprite.h"

namespace engine {

void ValidateSprite(const Sprite& sprite, ContentContext& ctx, const std::string& where) {
  const Rect& r = sprite.rect;
  if (r.width <= 0 || r.height <= 0) ctx.Error(where, "the sprite's rect has no size");
  // Without a texture, as when the sprite still waits for its atlas, only the bounds check is left
  // out.
  if (const Texture2D* t = sprite.texture.get()) {
    const float w = static_cast<float>(t->width()), h = static_cast<float>(t->height());
    // Touching the far edge is allowed: in a texture 64 wide, x 32 with width 32 ends at 64 and
    // passes, while width 33 ends at 65 and fails.
    if (r.x < 0 || r.y < 0 || r.x + r.width > w || r.y + r.height > h)
      ctx.Error(where, "the sprite's rect (" + std::to_string(r.x) + ", " + std::to_string(r.y) +
                           ", " + std::to_string(r.width) + ", " + std::to_string(r.height) +
                           ") is outside its " + std::to_string(t->width()) + "x" +
                           std::to_string(t->height()) + " texture");
  }
  // Written as a negation so that NaN is reported too.
  if (!(sprite.pixelsPerUnit > 0)) ctx.Error(where, "pixelsPerUnit must be above 0");
  if (sprite.triangles.size() % 3 != 0)
    ctx.Error(where, "the sprite mesh's triangles are not a multiple of 3 indices");
  for (int i : sprite.triangles) {
    if (i < 0 || static_cast<size_t>(i) >= sprite.vertices.size()) {
      ctx.Error(where, "the sprite mesh's triangle index " + std::to_string(i) +
                           " has no vertex");
      // One message is enough for a broken mesh, which could otherwise give one for each index.
      break;
    }
  }
}

}  // namespace engine
