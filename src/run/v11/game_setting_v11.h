#pragma once
#include <vector>

#include "engine/assets/settings_asset.h"
#include "engine/core/fields.h"
#include "run/v11/boss_level_item.h"

// The settings of the current version's rules. This first version holds the boss levels,
// which the song catalogue reads, and the levels that raise the lobby prompts, which the score
// board reads; the hot state and hero guide come with the rules.
class GameSetting_V11 : public engine::SettingsAsset {
  ENGINE_OBJECT(GameSetting_V11, engine::SettingsAsset)

  static constexpr const char* kResourcePath = "Setting/GameSetting_V11";

  GameSetting_V11() = default;
  void Fields(engine::FieldVisitor& v) override;

  // Loaded from kResourcePath and initialised on first access; null (logged) when missing.
  static GameSetting_V11* Instance();

  // Builds bossLevel from bossLevelSong.
  void Init();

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
  bool activeReview = false;  // allow the store review prompt
  int activeReviewLevel = 5;
};
