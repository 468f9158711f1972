#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/sprite.h"

namespace engine {

// Named sprites packed into one texture, identified by a tag that sprites name as their
// packingTag. The atlas owns its sprites: they are loaded and unloaded with it.
class SpriteAtlas : public Object {
  ENGINE_OBJECT(SpriteAtlas, Object)

  void Fields(FieldVisitor& v) override;

  const std::string& tag() const { return tag_; }
  void set_tag(std::string tag) { tag_ = std::move(tag); }
  Texture2D* texture() const { return texture_.get(); }
  void set_texture(Texture2D* texture) { texture_ = texture; }

  // The sprite of that name (the same object on every call), or null.
  Sprite* GetSprite(std::string_view name) const;
  std::vector<Sprite*> GetSprites() const;
  int GetSprites(std::vector<Sprite*>& out) const;
  int spriteCount() const { return static_cast<int>(GetSprites().size()); }
  bool CanBindTo(const Sprite* sprite) const;
  void AddSprite(Sprite* sprite) { sprites_.emplace_back(sprite); }

 private:
  std::string tag_;
  Ref<Texture2D> texture_;
  std::vector<Ref<Sprite>> sprites_;
};

}  // namespace engine
