#pragma once
#include <string>

#include "engine/assets/sprite_atlas_manager.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/game_object.h"

// Answers the engine's late requests for sprite atlases with the atlas at "SpriteAtlas/" + tag,
// while enabled.
class SpirteLateBinding : public engine::Behaviour {
  ENGINE_OBJECT(SpirteLateBinding, engine::Behaviour)

  static constexpr const char* kAtlasFolder = "SpriteAtlas/";

  void OnEnable() override;
  void OnDisable() override;
  // Calls back with the loaded atlas, or null when there is none.
  void RequestAtlas(const std::string& tag, engine::AtlasCallback callback);
};
