/*
 * Resolves sprites from one serialized list, either from a name to an index or from an index to a
 * sprite.
 */
#include "engine/ui/text/sprite_asset.h"

#include "engine/core/fields.h"

namespace engine {

ENGINE_REGISTER(SpriteAsset);

void SpriteAsset::Fields(FieldVisitor& v) {
  Object::Fields(v);
  v("sprites", sprites);
}

int SpriteAsset::IndexOf(std::string_view spriteName) const {
  // Null slots are skipped but keep their index, and the first of several equal names wins.
  for (size_t i = 0; i < sprites.size(); ++i)
    if (Sprite* s = sprites[i].get(); s && s->name() == spriteName) return static_cast<int>(i);
  return -1;
}

Sprite* SpriteAsset::At(int index) const {
  if (index < 0 || index >= count()) return nullptr;
  return sprites[static_cast<size_t>(index)].get();
}

}  // namespace engine
