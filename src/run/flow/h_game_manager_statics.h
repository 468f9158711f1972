/*
 * Holds the game flow's state in one struct that Statics() fetches through framework::WorldLocal,
 * so the sprite and string maps, the localization event and the level and coin counters belong to
 * a world and not to the process. Callers get a reference and change the state in place.
 */
#pragma once
// The game flow manager's statics, per world (internal to src/run/flow).
#include <map>
#include <string>

#include "engine/assets/sprite.h"
#include "engine/core/event.h"
#include "framework/core/world_local.h"
#include "framework/data/localization_setting.h"

class HGameManager;

namespace flow_detail {

struct GameManagerStatics {
  engine::Ref<HGameManager> instance;
  engine::Event<void()> onUpdateLocalization;
  engine::Ref<LocalizationSetting> localizationSetting;
  std::map<std::string, std::string> currestKeys;
  std::map<std::string, engine::Ref<engine::Sprite>> currestSprites;
  std::string localizationKey;
  std::string countryCode;
  std::string abTestKeyValue;
  int abTestIndex = 0;
  int qualityLevel = 0;
  int currentLevel = 0;
  int lastLevel = 0;
  int gameCoin = 0;
  int lastIndex = 0;
};

inline GameManagerStatics& Statics() { return framework::WorldLocal<GameManagerStatics>(); }

}  // namespace flow_detail
