#pragma once
#include <map>
#include <vector>

#include "engine/assets/settings_asset.h"
#include "engine/assets/text_asset.h"
#include "engine/core/fields.h"
#include "engine/math/color.h"
#include "run/v11/boss_level_item.h"
#include "run/v11/hero_field_guide_item.h"

// The settings of the current version's rules: the hot state, the levels that raise the lobby
// prompts, the boss levels, the hero field guide and the dissolve colours of hero copies.
class GameSetting_V11 : public engine::SettingsAsset {
  ENGINE_OBJECT(GameSetting_V11, engine::SettingsAsset)

  static constexpr const char* kResourcePath = "Setting/GameSetting_V11";

  GameSetting_V11() = default;
  void Fields(engine::FieldVisitor& v) override;

  // Loaded from kResourcePath and initialised on first access; null (logged) when missing.
  static GameSetting_V11* Instance();

  // Builds bossLevel from bossLevelSong and reads the hero field guide.
  void Init();

  // The field guide row of a level, or null.
  const HeroFieldGuideItem* GetHeroGuideItem(int level) const;

  std::vector<HeroFieldGuideItem> heroFieldGuideItems;
  std::map<int, HeroFieldGuideItem> heroFieldGuideDic;
  // While hot, collected coins count toward the next hot state only when this is false.
  bool addOnActive = false;
  int hotDiamond = 0;          // coins that start the hot state (the HUD's coin charge)
  float hotTime = 0;           // seconds of the hot state's invincibility
  std::vector<int> bossLevel;  // the levels of bossLevelSong, in order
  std::vector<BossLevelItem> bossLevelSong;
  // Levels whose reaching raises a lobby prompt.
  std::vector<int> activeBossInfoLevel;
  std::vector<int> activeMusicShopLevel;
  std::vector<int> activeHeroALevel;
  std::vector<int> activeTrailLevel;
  std::vector<int> activeCarLevel;
  int hotStateEffect = -1;     // effect shown on the characters while hot; -1 none
  int hotEndStateEffect = -1;  // effect played as the hot state ends; -1 none
  bool activeReview = false;   // allow the store review prompt
  int activeReviewLevel = 5;
  engine::Ref<engine::TextAsset> HeroFieldGuideAsset;  // CSV: Level, hero1_ID, hero1_Count
  engine::Color normalColor;                           // dissolve colour of a normal hero's copies
  engine::Color superColor;                            // and of a super hero's

 private:
  void ReadHeroFieldGuide();
};
