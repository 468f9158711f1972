#pragma once
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/settings_asset.h"
#include "engine/assets/sprite.h"
#include "engine/core/fields.h"
#include "framework/data/localization_format.h"
#include "framework/data/ordered_dic.h"

// One language's picture of a localized sprite.
struct LocalizationSpriteItem {
  std::string LocalizationKey;       // a language code
  engine::Ref<engine::Sprite> sprite;  // may be missing: the group's first sprite stands in
  void Fields(engine::FieldVisitor& v) {
    v("LocalizationKey", LocalizationKey);
    v("sprite", sprite);
  }
};

// A localized sprite: its key and its picture per language.
struct LocalizationSprites {
  std::string Key;
  std::vector<LocalizationSpriteItem> sprites;
  void Fields(engine::FieldVisitor& v) {
    v("Key", Key);
    v("sprites", sprites);
  }
};

// The language list, the key list and the text tables (text assets under
// "Setting/Localization/"), and the localized sprites set on the asset. The table reader
// raises LocalizationError for a table it cannot read; the game flow catches it.
class LocalizationSetting : public engine::SettingsAsset {
  ENGINE_OBJECT(LocalizationSetting, engine::SettingsAsset)

  static constexpr const char* kResourcePath = "Setting/LocalizationSetting";
  static constexpr const char* kKeyTable = "Setting/Localization/key";
  static constexpr const char* kLanguageTable = "Setting/Localization/lkey";
  static constexpr const char* kTableFolder = "Setting/Localization/";

  LocalizationSetting() = default;
  void Fields(engine::FieldVisitor& v) override;

  // Loaded from kResourcePath on first access; null (logged) when the asset is missing.
  static LocalizationSetting* Instance();

  // Language code to display name, in the list's order; filled by Init.
  static const framework::OrderedDic<std::string>& disNameDic();

  // Reads the key list into `keys` and the language list into disNameDic.
  void Init();
  // Builds localizationSpriteDic anew from `sprites`; an error stops it and is logged.
  void LoadLocalizationSprite();
  static bool ContainLocalization(const std::string& code);
  // Key to text for the language, or for "en" when the language is not in the list.
  std::map<std::string, std::string> LoadLocaliztion(const std::string& code) const;

  static std::vector<std::string> LoadCSVLine(std::string_view text) { return framework::localization::LoadCSVLine(text); }
  static std::vector<std::string> ToLine(std::string_view line) { return framework::localization::ToLine(line); }
  static std::string GetHandleData(std::string_view cell) { return framework::localization::GetHandleData(cell); }
  static bool IfOddQuota(std::string_view s) { return framework::localization::IfOddQuota(s); }
  static bool IfOddStartQuota(std::string_view s) { return framework::localization::IfOddStartQuota(s); }
  static bool IfOddEndQuota(std::string_view s) { return framework::localization::IfOddEndQuota(s); }

  std::vector<LocalizationSprites> sprites;
  std::map<std::string, std::map<std::string, engine::Ref<engine::Sprite>>> localizationSpriteDic;
  std::vector<std::string> keys;
};
