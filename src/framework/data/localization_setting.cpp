/*
 * Loads the localization tables as text assets and keeps the results: the keys on the settings
 * object, the language names in shared statics, and the sprites in a dictionary indexed by
 * language code and then by sprite key. Init must run before LoadLocaliztion, which pairs table
 * lines with `keys` and picks the table by the language list.
 */
#include "framework/data/localization_setting.h"

#include <stdexcept>

#include "engine/assets/resources.h"
#include "engine/assets/text_asset.h"
#include "engine/core/log.h"
#include "framework/core/world_local.h"

ENGINE_REGISTER(LocalizationSetting);

namespace {

struct LocalizationStatics {
  engine::Ref<LocalizationSetting> instance;
  framework::OrderedDic<std::string> disNameDic;
};
LocalizationStatics& Statics() { return framework::WorldLocal<LocalizationStatics>(); }

std::string TableText(const std::string& path) {
  auto* asset = engine::Resources::Load<engine::TextAsset>(path);
  if (!asset) throw framework::localization::LocalizationError("localization table '" + path + "' does not exist");
  return std::string(asset->text());
}

}  // namespace

void LocalizationSetting::Fields(engine::FieldVisitor& v) {
  Super::Fields(v);
  v("sprites", sprites);
}

LocalizationSetting* LocalizationSetting::Instance() {
  LocalizationStatics& s = Statics();
  // A failed load is not remembered, so the next call tries again and logs again.
  if (!s.instance) {
    s.instance = engine::Resources::Load<LocalizationSetting>(kResourcePath);
    if (!s.instance) engine::Log::Error(std::string("LocalizationSetting: no settings asset at \"") + kResourcePath + "\"");
  }
  return s.instance.get();
}

const framework::OrderedDic<std::string>& LocalizationSetting::disNameDic() { return Statics().disNameDic; }

void LocalizationSetting::Init() {
  // Both tables are parsed into locals first, so an error in either leaves `keys` and the language
  // names as they were.
  std::vector<std::string> keyList = LoadCSVLine(TableText(kKeyTable));
  framework::OrderedDic<std::string> languages = framework::localization::ParseLanguageList(TableText(kLanguageTable));
  keys = std::move(keyList);
  Statics().disNameDic = std::move(languages);
}

void LocalizationSetting::LoadLocalizationSprite() {
  localizationSpriteDic.clear();
  try {
    for (const LocalizationSprites& group : sprites) {
      // front() on an empty vector is undefined, so the group is refused first. The handler below
      // logs it; groups already entered stay, later ones are not read.
      if (group.sprites.empty()) throw std::out_of_range("the sprite group '" + group.Key + "' has no items");
      // With items "en" holding a sprite and "fr" holding none, "fr" gets the "en" sprite because
      // it comes first.
      const engine::Ref<engine::Sprite>& first = group.sprites.front().sprite;
      for (const LocalizationSpriteItem& item : group.sprites)
        localizationSpriteDic[item.LocalizationKey].insert_or_assign(group.Key, item.sprite ? item.sprite : first);
    }
  } catch (const std::exception& e) {
    engine::Log::Error(std::string("加载本地化图片失败:") + e.what());
  }
}

bool LocalizationSetting::ContainLocalization(const std::string& code) { return Statics().disNameDic.ContainsKey(code); }

std::map<std::string, std::string> LocalizationSetting::LoadLocaliztion(const std::string& code) const {
  // Only the list decides the fallback: a listed language whose table is missing raises in
  // TableText instead of using "en".
  const std::string path = kTableFolder + (ContainLocalization(code) ? code : std::string("en"));
  return framework::localization::BuildTextTable(keys, TableText(path), path);
}
