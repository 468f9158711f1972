#pragma once
#include <map>
#include <string>
#include <vector>

#include "engine/assets/settings_asset.h"
#include "engine/routine/routine.h"
#include "progression/collection/trail_setting_item.h"

// The trail catalog. Loaded by the trail manager's start-up; its lookups are empty until then.
class TrailSetting : public engine::SettingsAsset {
  ENGINE_OBJECT(TrailSetting, engine::SettingsAsset)

 public:
  static constexpr const char* kResourcePath = "Setting/TrailSetting";

  // The loaded catalog; null before Init and when the asset is missing.
  static TrailSetting* Instance();
  static engine::Routine Init();
  // Builds the lookups from the rows.
  void mInit();

  void Fields(engine::FieldVisitor& v) override;

  const TrailSettingItem* GetSetting(int index) const;
  // The trail's template path, or null.
  const std::string* GetTemplateGameObject(int index) const;
  engine::Sprite* GetIcon(int index) const;
  // A new editor row (not added to the list).
  TrailSettingItem CustomAddFunction() const;

  std::vector<TrailSettingItem> settingItems;

  std::map<int, std::string> SettingPrefabDic;  // index to prefabPath
  std::map<int, engine::Ref<engine::Sprite>> IconItemDic;
  std::map<int, const TrailSettingItem*> SettingDic;
};
