/*
 * Stores an atlas's tag, texture and sprite references, and looks sprites up by name with a linear
 * scan. References that yield null are skipped.
 */
#include "engine/assets/sprite_atlas.h"

#include "engine/core/fields.h"

namespace engine {

ENGINE_REGISTER(SpriteAtlas);

void SpriteAtlas::Fields(FieldVisitor& v) {
  Object::Fields(v);
  v("tag", tag_);
  v("texture", texture_);
  v("sprites", sprites_);
}

Sprite* SpriteAtlas::GetSprite(std::string_view name) const {
  for (const Ref<Sprite>& s : sprites_)
    if (Sprite* sprite = s.get(); sprite && sprite->name() == name) return sprite;
  return nullptr;
}

std::vector<Sprite*> SpriteAtlas::GetSprites() const {
  std::vector<Sprite*> out;
  for (const Ref<Sprite>& s : sprites_)
    if (Sprite* sprite = s.get()) out.push_back(sprite);
  return out;
}

int SpriteAtlas::GetSprites(std::vector<Sprite*>& out) const {
  // Replaces whatever the caller's vector held instead of appending.
  out = GetSprites();
  return static_cast<int>(out.size());
}

bool SpriteAtlas::CanBindTo(const Sprite* sprite) const {
  // Compares tag and name, not identity, so a different sprite object with the same two also
  // passes.
  return sprite && sprite->packingTag == tag_ && GetSprite(sprite->name()) != nullptr;
}

}  // namespace engine
