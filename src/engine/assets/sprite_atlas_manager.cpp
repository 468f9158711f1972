/*
 * Gives sprites the texture and rect of their packed counterpart in a registered atlas.
 * RequestBinding does so at once when Find has the atlas; otherwise it parks the sprite in waiting
 * and raises atlasRequested, whose callback leads to Register, which binds the parked sprites. The
 * state is taken from the current world on every call, so atlases and requests belong to one
 * world.
 */
#include "engine/assets/sprite_atlas_manager.h"

#include "engine/assets/sprite_atlas.h"
#include "engine/core/log.h"
#include "engine/scene/world.h"

namespace engine {
namespace {

SpriteAtlasSystem& Sys() { return World::Current().System<SpriteAtlasSystem>(); }

void Bind(Sprite& sprite, const SpriteAtlas& atlas) {
  Sprite* packed = atlas.GetSprite(sprite.name());
  if (!packed) {
    Log::Warning("Sprite atlas '" + atlas.tag() + "' has no sprite '" + sprite.name() + "'");
    return;
  }
  sprite.texture = packed->texture;
  sprite.rect = packed->rect;
}

}  // namespace

Event<void(const std::string&, AtlasCallback)>& SpriteAtlasManager::atlasRequested() {
  return Sys().atlasRequested;
}

Event<void(SpriteAtlas*)>& SpriteAtlasManager::atlasRegistered() { return Sys().atlasRegistered; }

void SpriteAtlasManager::Register(SpriteAtlas* atlas) {
  if (!IsAlive(atlas) || atlas->tag().empty()) return;
  SpriteAtlasSystem& sys = Sys();
  // A second atlas with the same tag replaces the first; sprites bound earlier keep their texture
  // and rect, as they no longer wait.
  sys.atlases[atlas->tag()] = Ref<SpriteAtlas>(atlas);
  sys.requested.erase(atlas->tag());
  if (auto it = sys.waiting.find(atlas->tag()); it != sys.waiting.end()) {
    std::vector<Ref<Sprite>> sprites = std::move(it->second);
    sys.waiting.erase(it);
    for (auto& s : sprites)
      if (Sprite* sprite = s.get(); sprite && sprite != atlas->GetSprite(sprite->name()))
        Bind(*sprite, *atlas);
  }
  sys.atlasRegistered.Invoke(atlas);
}

SpriteAtlas* SpriteAtlasManager::Find(std::string_view tag) {
  SpriteAtlasSystem& sys = Sys();
  auto it = sys.atlases.find(tag);
  return it == sys.atlases.end() ? nullptr : it->second.get();
}

void SpriteAtlasManager::RequestBinding(Sprite* sprite) {
  if (!IsAlive(sprite) || sprite->packingTag.empty()) return;
  const std::string tag = sprite->packingTag;
  if (SpriteAtlas* atlas = Find(tag)) {
    Bind(*sprite, *atlas);
    return;
  }
  SpriteAtlasSystem& sys = Sys();
  sys.waiting[tag].emplace_back(sprite);
  if (sys.requested.count(tag)) return;
  // The tag is not marked as requested here, so a later sprite raises the event once a listener
  // exists; this sprite stays in waiting.
  if (sys.atlasRequested.empty()) {
    Log::Warning("Sprite '" + sprite->name() + "' needs the sprite atlas '" + tag +
                 "', but nothing listens to SpriteAtlasManager::atlasRequested");
    return;
  }
  // Marked before the event because a listener may answer inside Invoke: Register then erases the
  // mark, and an insert after that would block later requests for the tag.
  sys.requested.insert(tag);
  sys.atlasRequested.Invoke(tag, AtlasCallback([tag](SpriteAtlas* atlas) {
    if (!IsAlive(atlas)) {
      Log::Warning("The request for sprite atlas '" + tag + "' was answered without an atlas");
      // Clearing the mark lets the next RequestBinding for this tag raise the event again.
      Sys().requested.erase(tag);
      return;
    }
    if (atlas->tag() != tag) {
      Log::Warning("Sprite atlas '" + atlas->tag() + "' was given for the tag '" + tag + "'");
      Sys().requested.erase(tag);
    }
    Register(atlas);
  }));
}

}  // namespace engine
