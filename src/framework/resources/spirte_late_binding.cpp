/*
 * Subscribes to the engine's atlas requests while enabled and answers each one inside the request
 * itself, through a synchronous load.
 */
#include "framework/resources/spirte_late_binding.h"

#include "engine/assets/sprite_atlas.h"
#include "framework/resources/h_resource_manager.h"

ENGINE_REGISTER(SpirteLateBinding);

void SpirteLateBinding::OnEnable() {
  engine::SpriteAtlasManager::atlasRequested() += {this, &SpirteLateBinding::RequestAtlas};
}

void SpirteLateBinding::OnDisable() {
  // Names the same object and method as OnEnable, so it takes off that very subscription.
  engine::SpriteAtlasManager::atlasRequested() -= {this, &SpirteLateBinding::RequestAtlas};
}

void SpirteLateBinding::RequestAtlas(const std::string& tag, engine::AtlasCallback callback) {
  auto* atlas = HResourceManager::GetResoucresSync<engine::SpriteAtlas>(kAtlasFolder + tag, true, true);
  if (callback) callback(atlas);
}
