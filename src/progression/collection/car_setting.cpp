/*
 * Answers car lookups by index from three maps built out of the catalog rows. Init loads the asset
 * through InitCatalog, which then calls mInit to fill the maps the getters read.
 */
#include "progression/collection/car_setting.h"

#include "progression/collection/catalog_instance.h"

ENGINE_REGISTER(CarSetting);

CarSetting* CarSetting::Instance() { return CatalogInstanceOf<CarSetting>(); }

engine::Routine CarSetting::Init() { return InitCatalog<CarSetting>(); }

void CarSetting::mInit() {
  // The two lambdas tell the shared builder which members of a car row are the template path and
  // the icon. SettingDic holds pointers to rows, so growing settingItems afterwards can leave them
  // dangling.
  BuildCatalogLookups(
      settingItems, [](const CarSettingItem& row) { return row.prefabPath; },
      [](const CarSettingItem& row) { return row.Icon; }, SettingItemDic, IconDic, SettingDic);
}

void CarSetting::Fields(engine::FieldVisitor& v) {
  Super::Fields(v);
  v("settingItems", settingItems);
}

const CarSettingItem* CarSetting::GetSetting(int index) const {
  return FindCatalogRow(SettingDic, index);
}

const std::string* CarSetting::GetTemplateGameObject(int index) const {
  return FindInCatalog(SettingItemDic, index);
}

engine::Sprite* CarSetting::GetIcon(int index) const { return FindCatalogIcon(IconDic, index); }

CarSettingItem CarSetting::CustomAddFunction() const { return NewCatalogRow(settingItems); }
