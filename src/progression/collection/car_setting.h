#pragma once
#include <map>
#include <string>
#include <vector>

#include "engine/assets/settings_asset.h"
#include "engine/routine/routine.h"
#include "progression/collection/car_setting_item.h"

// The car catalog. Loaded by the car manager's start-up; its lookups are empty until then.
class CarSetting : public engine::SettingsAsset {
  ENGINE_OBJECT(CarSetting, engine::SettingsAsset)

 public:
  static constexpr const char* kResourcePath = "Setting/CarSetting";

  // The loaded catalog; null before Init and when the asset is missing.
  static CarSetting* Instance();
  static engine::Routine Init();
  // Builds the lookups from the rows.
  void mInit();

  void Fields(engine::FieldVisitor& v) override;

  const CarSettingItem* GetSetting(int index) const;
  // The car's template path, or null.
  const std::string* GetTemplateGameObject(int index) const;
  engine::Sprite* GetIcon(int index) const;
  // A new editor row (not added to the list).
  CarSettingItem CustomAddFunction() const;

  std::vector<CarSettingItem> settingItems;

  std::map<int, std::string> SettingItemDic;  // index to prefabPath
  std::map<int, engine::Ref<engine::Sprite>> IconDic;
  std::map<int, const CarSettingItem*> SettingDic;
};
