/*
 * Turns the hero rows into lookups by index, so settings, template paths, icons and road effects
 * are found without a scan. mInit builds them all from settingItems, and the three getters read
 * only those maps, giving null for an unknown index. The row lookup points into settingItems, so a
 * change to that vector calls for another mInit before GetSetting is used again.
 */
#include "progression/collection/character_switch_setting_v11.h"

#include "progression/collection/catalog_instance.h"

ENGINE_REGISTER(CharacterSwitchSettingV11);

namespace {
constexpr const char* kRoadPathPrefix = "Point/Effect/Android/To";
constexpr const char* kSuperRoadPath = "Point/Effect/Android/ToS";
}  // namespace

CharacterSwitchSettingV11* CharacterSwitchSettingV11::Instance() {
  return CatalogInstanceOf<CharacterSwitchSettingV11>();
}

engine::Routine CharacterSwitchSettingV11::Init() {
  return InitCatalog<CharacterSwitchSettingV11>();
}

void CharacterSwitchSettingV11::mInit() {
  BuildCatalogLookups(
      settingItems, [](const CharacterSwitchSettingItem& row) { return row.GetPrefab(); },
      [](const CharacterSwitchSettingItem& row) { return row.heroIcon_Android; },
      characterSettingItemDic, characterIconItemDic, characterSettingDic);
  // BuildCatalogLookups clears only the maps it fills; without this a second mInit would keep the
  // paths of removed rows.
  toTargetRoadPath.clear();
  for (const CharacterSwitchSettingItem& row : settingItems)
    toTargetRoadPath.insert_or_assign(row.index, kRoadPathPrefix + std::to_string(row.index));
  // Set after the loop, so it wins over a row numbered -1.
  toTargetRoadPath.insert_or_assign(-1, kSuperRoadPath);
}

void CharacterSwitchSettingV11::Fields(engine::FieldVisitor& v) {
  Super::Fields(v);
  v("settingItems", settingItems);
}

const CharacterSwitchSettingItem* CharacterSwitchSettingV11::GetSetting(int index) const {
  return FindCatalogRow(characterSettingDic, index);
}

const std::string* CharacterSwitchSettingV11::GetTemplateGameObject(int index) const {
  return FindInCatalog(characterSettingItemDic, index);
}

engine::Sprite* CharacterSwitchSettingV11::GetHeroIcon(int index) const {
  return FindCatalogIcon(characterIconItemDic, index);
}

CharacterSwitchSettingItem CharacterSwitchSettingV11::CustomAddFunction() const {
  return NewCatalogRow(settingItems);
}
