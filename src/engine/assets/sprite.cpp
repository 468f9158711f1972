/*
 * Lists a sprite's serialised fields and derives its UVs and local bounds from them. Nothing is
 * cached, so each call reflects the current field values.
 */
#include "engine/assets/sprite.h"

#include "engine/core/fields.h"

namespace engine {

ENGINE_REGISTER(Sprite);

void Sprite::Fields(FieldVisitor& v) {
  Object::Fields(v);
  v("texture", texture);
  v("rect", rect);
  v("pivot", pivot);
  v("border", border);
  v("padding", padding);
  v("pixelsPerUnit", pixelsPerUnit);
  v("vertices", vertices);
  v("triangles", triangles);
  v("packingTag", packingTag);
}

Vector4 Sprite::outerUV() const {
  Texture2D* t = texture.get();
  // Without a texture, or with an empty one, the full 0..1 range is returned and the divisions
  // below never see zero.
  if (!t || t->width() == 0 || t->height() == 0) return Vector4(0, 0, 1, 1);
  float w = static_cast<float>(t->width()), h = static_cast<float>(t->height());
  return Vector4(rect.x / w, rect.y / h, (rect.x + rect.width) / w, (rect.y + rect.height) / h);
}

Vector4 Sprite::innerUV() const {
  Texture2D* t = texture.get();
  if (!t || t->width() == 0 || t->height() == 0) return Vector4(0, 0, 1, 1);
  float w = static_cast<float>(t->width()), h = static_cast<float>(t->height());
  // With a texture 100 wide, rect.x 20, width 40, left border 5 and right 10, x runs from 0.25 to
  // 0.5.
  return Vector4((rect.x + border.x) / w, (rect.y + border.y) / h,
                 (rect.x + rect.width - border.z) / w, (rect.y + rect.height - border.w) / h);
}

Bounds Sprite::bounds() const {
  float ppu = pixelsPerUnit > 0 ? pixelsPerUnit : 100.0f;
  Vector3 size(rect.width / ppu, rect.height / ppu, 0);
  // A 200x100 rect at 100 pixels per unit with pivot (0, 0) has size (2, 1) and centre (1, 0.5).
  Vector3 center((0.5f - pivot.x) * size.x, (0.5f - pivot.y) * size.y, 0);
  return Bounds(center, size);
}

}  // namespace engine
