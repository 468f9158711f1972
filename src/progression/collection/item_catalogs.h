#pragma once
#include <string>
#include <vector>

#include "engine/assets/settings_asset.h"
#include "engine/assets/sprite.h"
#include "progression/collection/catalog_row.h"

// The hero, car and trail catalogs, loaded by resource path on first access (null when the
// asset is missing). This first version carries the rows' ids, default ownership and unlock
// rules.
struct CharacterSwitchSettingItem : CatalogRow {
  bool super = false;
  bool noRamdom = false;
  engine::Ref<engine::Sprite> icon;
  void Fields(engine::FieldVisitor& v) {
    CatalogRow::Fields(v);
    v("super", super);
    v("noRamdom", noRamdom);
    v("icon", icon);
  }
};
struct CarSettingItem : CatalogRow {
  std::string prefabPath;
  int Speed = 30;
  void Fields(engine::FieldVisitor& v) {
    CatalogRow::Fields(v);
    v("prefabPath", prefabPath);
    v("Speed", Speed);
  }
};
struct TrailSettingItem : CatalogRow {
  std::string prefabPath;
  void Fields(engine::FieldVisitor& v) {
    CatalogRow::Fields(v);
    v("prefabPath", prefabPath);
  }
};

class CharacterSwitchSettingV11 : public engine::SettingsAsset {
  ENGINE_OBJECT(CharacterSwitchSettingV11, engine::SettingsAsset)

 public:
  static constexpr const char* kResourcePath = "Setting/CharacterSwitchV11";
  static CharacterSwitchSettingV11* Instance();
  void Fields(engine::FieldVisitor& v) override;
  const CharacterSwitchSettingItem* GetSetting(int index) const {
    return FindCatalogRow(settingItems, index);
  }
  // The hero's icon; null when the catalog, its row or its icon is missing.
  static engine::Sprite* GetHeroIcon(int index);
  std::vector<CharacterSwitchSettingItem> settingItems;
};

class CarSetting : public engine::SettingsAsset {
  ENGINE_OBJECT(CarSetting, engine::SettingsAsset)

 public:
  static constexpr const char* kResourcePath = "Setting/CarSetting";
  static CarSetting* Instance();
  void Fields(engine::FieldVisitor& v) override;
  const CarSettingItem* GetSetting(int index) const { return FindCatalogRow(settingItems, index); }
  std::vector<CarSettingItem> settingItems;
};

class TrailSetting : public engine::SettingsAsset {
  ENGINE_OBJECT(TrailSetting, engine::SettingsAsset)

 public:
  static constexpr const char* kResourcePath = "Setting/TrailSetting";
  static TrailSetting* Instance();
  void Fields(engine::FieldVisitor& v) override;
  const TrailSettingItem* GetSetting(int index) const {
    return FindCatalogRow(settingItems, index);
  }
  std::vector<TrailSettingItem> settingItems;
};
