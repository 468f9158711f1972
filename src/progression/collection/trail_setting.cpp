/*
 * Loads the trail catalog and answers lookups by index. The getters read only the maps that mInit
 * builds from settingItems, so a change to the rows does not reach them until the maps are
 * rebuilt.
 */
#include "progression/collection/trail_setting.h"

#include "progression/collection/catalog_instance.h"

ENGINE_REGISTER(TrailSetting);

TrailSetting* TrailSetting::Instance() { return CatalogInstanceOf<TrailSetting>(); }

engine::Routine TrailSetting::Init() { return InitCatalog<TrailSetting>(); }

void TrailSetting::mInit() {
  // SettingDic holds pointers to rows, not copies, so resizing settingItems afterwards would leave
  // them dangling.
  BuildCatalogLookups(
      settingItems, [](const TrailSettingItem& row) { return row.prefabPath; },
      [](const TrailSettingItem& row) { return row.Icon; }, SettingPrefabDic, IconItemDic,
      SettingDic);
}

void TrailSetting::Fields(engine::FieldVisitor& v) {
  Super::Fields(v);
  v("settingItems", settingItems);
}

const TrailSettingItem* TrailSetting::GetSetting(int index) const {
  return FindCatalogRow(SettingDic, index);
}

const std::string* TrailSetting::GetTemplateGameObject(int index) const {
  return FindInCatalog(SettingPrefabDic, index);
}

engine::Sprite* TrailSetting::GetIcon(int index) const {
  return FindCatalogIcon(IconItemDic, index);
}

TrailSettingItem TrailSetting::CustomAddFunction() const { return NewCatalogRow(settingItems); }
