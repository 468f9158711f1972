#include "run/v11/game_setting_v11.h"

#include <string>

#include "engine/assets/resources.h"
#include "engine/core/log.h"
#include "framework/core/world_local.h"

ENGINE_REGISTER(GameSetting_V11);

namespace {
struct SettingV11Instance {
  engine::Ref<GameSetting_V11> instance;
  bool missing = false;  // reported once; an unloaded asset is loaded again
};
}  // namespace

GameSetting_V11* GameSetting_V11::Instance() {
  auto& s = framework::WorldLocal<SettingV11Instance>();
  if (!s.instance && !s.missing) {
    s.instance = engine::Resources::Load<GameSetting_V11>(kResourcePath);
    if (s.instance) {
      s.instance->Init();
    } else {
      s.missing = true;
      engine::Log::Error(std::string("GameSetting_V11: no settings asset at \"") + kResourcePath +
                         "\"");
    }
  }
  return s.instance.get();
}

void GameSetting_V11::Fields(engine::FieldVisitor& v) {
  Super::Fields(v);
  v("hotDiamond", hotDiamond);
  v("hotTime", hotTime);
  v("bossLevelSong", bossLevelSong);
  v("activeBossInfoLevel", activeBossInfoLevel);
  v("activeMusicShopLevel", activeMusicShopLevel);
  v("activeHeroALevel", activeHeroALevel);
  v("activeTrailLevel", activeTrailLevel);
  v("activeCarLevel", activeCarLevel);
  v("activeReview", activeReview);
  v("activeReviewLevel", activeReviewLevel);
}

void GameSetting_V11::Init() {
  bossLevel.clear();
  for (const BossLevelItem& item : bossLevelSong) bossLevel.push_back(item.level);
}
