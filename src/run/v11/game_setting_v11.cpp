/*
 * Loads the version's settings asset on first use and derives lookup data from it. Instance loads
 * the asset, has its fields filled through Fields, and calls Init, which rebuilds the boss level
 * list and the hero guide map. The loaded reference and the missing flag are kept per world, so
 * each world loads its own.
 */
#include "run/v11/game_setting_v11.h"

#include <string>

#include "engine/assets/resources.h"
#include "engine/core/log.h"
#include "framework/core/world_local.h"
#include "framework/data/csv_util.h"

ENGINE_REGISTER(GameSetting_V11);

namespace {
struct SettingV11Instance {
  engine::Ref<GameSetting_V11> instance;
  bool missing = false;  // reported once; an unloaded asset is loaded again
};
}  // namespace

GameSetting_V11* GameSetting_V11::Instance() {
  auto& s = framework::WorldLocal<SettingV11Instance>();
  // A failed load sets missing, which ends further attempts in this world. A reference that
  // becomes empty after a good load leads to a new load and another Init.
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

// The boss level list and the hero guide containers are left out because Init derives them from
// the fields visited here.
void GameSetting_V11::Fields(engine::FieldVisitor& v) {
  Super::Fields(v);
  v("addOnActive", addOnActive);
  v("hotDiamond", hotDiamond);
  v("hotTime", hotTime);
  v("bossLevelSong", bossLevelSong);
  v("activeBossInfoLevel", activeBossInfoLevel);
  v("activeMusicShopLevel", activeMusicShopLevel);
  v("activeHeroALevel", activeHeroALevel);
  v("activeTrailLevel", activeTrailLevel);
  v("activeCarLevel", activeCarLevel);
  v("hotStateEffect", hotStateEffect);
  v("hotEndStateEffect", hotEndStateEffect);
  v("activeReview", activeReview);
  v("activeReviewLevel", activeReviewLevel);
  v("HeroFieldGuideAsset", HeroFieldGuideAsset);
  v("normalColor", normalColor);
  v("superColor", superColor);
}

void GameSetting_V11::Init() {
  // Cleared first so that a repeated Init does not append the levels a second time.
  bossLevel.clear();
  for (const BossLevelItem& item : bossLevelSong) bossLevel.push_back(item.level);
  ReadHeroFieldGuide();
}

void GameSetting_V11::ReadHeroFieldGuide() {
  heroFieldGuideItems.clear();
  heroFieldGuideDic.clear();
  const engine::TextAsset* guide = HeroFieldGuideAsset.get();
  if (!guide) return;  // no guide: no level has a hero of its own
  heroFieldGuideItems = Corvel::CsvUtil::LoadObjects<HeroFieldGuideItem>(guide->text(), true);
  for (const HeroFieldGuideItem& row : heroFieldGuideItems) {
    // A level appears once; a repeated row is a table fault and the first one stays.
    if (!heroFieldGuideDic.emplace(row.Level, row).second)
      engine::Log::Error("GameSetting_V11: hero field guide \"" + guide->name() +
                         "\" repeats level " + std::to_string(row.Level) +
                         "; its first row is used");
  }
}

// The pointer leads into the map, so it holds only until ReadHeroFieldGuide clears the map again.
const HeroFieldGuideItem* GameSetting_V11::GetHeroGuideItem(int level) const {
  auto it = heroFieldGuideDic.find(level);
  return it == heroFieldGuideDic.end() ? nullptr : &it->second;
}
