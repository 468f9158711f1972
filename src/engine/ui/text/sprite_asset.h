#pragma once
#include <string_view>
#include <vector>

#include "engine/assets/sprite.h"

namespace engine {

// The sprites a rich-text label can place inline, by index or by sprite name.
class SpriteAsset : public Object {
  ENGINE_OBJECT(SpriteAsset, Object)

  void Fields(FieldVisitor& v) override;
  std::vector<Ref<Sprite>> sprites;

  int IndexOf(std::string_view spriteName) const;
  Sprite* At(int index) const;
  int count() const { return static_cast<int>(sprites.size()); }
};

}  // namespace engine
