#pragma once
#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/event.h"
#include "engine/scene/world_system.h"

namespace engine {

class Sprite;
class SpriteAtlas;

using AtlasCallback = std::function<void(SpriteAtlas*)>;

// Late binding of sprites to atlases. A sprite with a packingTag draws from the atlas of that
// tag. When no loaded atlas has the tag, atlasRequested is raised once for it; a listener (a
// component that knows where atlases live) loads one and passes it to the callback, now or
// later. Sprites waiting for the tag are bound when it arrives.
class SpriteAtlasManager {
 public:
  static Event<void(const std::string&, AtlasCallback)>& atlasRequested();
  static Event<void(SpriteAtlas*)>& atlasRegistered();
  // Makes the atlas the one for its tag and binds the sprites waiting for it.
  static void Register(SpriteAtlas* atlas);
  static SpriteAtlas* Find(std::string_view tag);
  // Binds the sprite to the atlas of its packingTag now, or when that atlas is registered.
  static void RequestBinding(Sprite* sprite);
};

// Per-world state behind SpriteAtlasManager.
class SpriteAtlasSystem : public WorldSystem {
 public:
  Event<void(const std::string&, AtlasCallback)> atlasRequested;
  Event<void(SpriteAtlas*)> atlasRegistered;
  std::map<std::string, Ref<SpriteAtlas>, std::less<>> atlases;
  std::map<std::string, std::vector<Ref<Sprite>>, std::less<>> waiting;
  std::set<std::string, std::less<>> requested;  // raised and not yet answered
};

}  // namespace engine
