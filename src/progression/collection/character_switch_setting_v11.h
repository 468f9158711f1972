#pragma once
#include <map>
#include <string>
#include <vector>

#include "engine/assets/settings_asset.h"
#include "engine/routine/routine.h"
#include "progression/collection/character_switch_setting_item.h"

// The hero catalog. Loaded once at start-up by Init; its lookups are empty until then.
class CharacterSwitchSettingV11 : public engine::SettingsAsset {
  ENGINE_OBJECT(CharacterSwitchSettingV11, engine::SettingsAsset)

 public:
  static constexpr const char* kResourcePath = "Setting/CharacterSwitchV11";

  // The loaded catalog; null before Init and when the asset is missing.
  static CharacterSwitchSettingV11* Instance();
  static engine::Routine Init();
  // Builds the lookups from the rows.
  void mInit();

  void Fields(engine::FieldVisitor& v) override;

  const CharacterSwitchSettingItem* GetSetting(int index) const;
  // The hero's template path, or null.
  const std::string* GetTemplateGameObject(int index) const;
  engine::Sprite* GetHeroIcon(int index) const;
  // A new editor row (not added to the list).
  CharacterSwitchSettingItem CustomAddFunction() const;

  std::vector<CharacterSwitchSettingItem> settingItems;

  std::map<int, std::string> characterSettingItemDic;  // index to GetPrefab
  std::map<int, engine::Ref<engine::Sprite>> characterIconItemDic;
  std::map<int, const CharacterSwitchSettingItem*> characterSettingDic;
  // Hero to the road effect announcing a gate toward it; -1 for a super gate.
  std::map<int, std::string> toTargetRoadPath;
};
