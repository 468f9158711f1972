// HGameManager: the language choice and the current language's text and sprite tables.
#include <exception>

#include "engine/app/application.h"
#include "engine/core/log.h"
#include "framework/data/h_save.h"
#include "framework/data/localization_setting.h"
#include "run/flow/h_game_manager.h"
#include "run/flow/h_game_manager_statics.h"

using flow_detail::Statics;

namespace {
// Serves three cases: the language choice when no listed code is found, the key when it names an
// unlisted language, and the sprite table when a language has none of its own.
constexpr const char* kFallbackLanguage = "en";
}  // namespace

engine::Event<void()>& HGameManager::OnUpdateLocalization() {
  return Statics().onUpdateLocalization;
}

// Hands out a copy, so the text stays valid after a language switch replaces the table.
std::optional<std::string> HGameManager::GetString(const std::string& key) {
  const auto& keys = Statics().currestKeys;
  auto it = keys.find(key);
  if (it == keys.end()) return std::nullopt;
  return it->second;
}

std::string HGameManager::GetStringOrKey(const std::string& key) {
  return GetString(key).value_or(key);
}

// Null has two causes: the key is not in the table, or its entry holds a reference to no live
// sprite.
engine::Sprite* HGameManager::GetSpirte(const std::string& key) {
  const auto& sprites = Statics().currestSprites;
  auto it = sprites.find(key);
  return it == sprites.end() ? nullptr : it->second.get();
}

std::string HGameManager::GetLocalizationDisName(const std::string& languageKey) {
  const auto& names = LocalizationSetting::disNameDic();
  const std::string* name = names.Find(languageKey);
  return name ? *name : languageKey;
}

void HGameManager::SetLocalizationTables(
    std::map<std::string, std::string> keys,
    std::map<std::string, engine::Ref<engine::Sprite>> sprites) {
  auto& s = Statics();
  // Both tables are in place before the event is raised, so a handler does not see new texts
  // beside old sprites. They are replaced whole, not merged: a key absent from the new table is
  // gone.
  s.currestKeys = std::move(keys);
  s.currestSprites = std::move(sprites);
  s.onUpdateLocalization.Invoke();
}

// The reference is to the live table, whose contents change with the next SetLocalizationTables.
// Iterators and element pointers into it must not be kept across a language switch.
const std::map<std::string, std::string>& HGameManager::CurrestKeys() {
  return Statics().currestKeys;
}
const std::map<std::string, engine::Ref<engine::Sprite>>& HGameManager::CurrestSprites() {
  return Statics().currestSprites;
}
const std::string& HGameManager::LocalizationKey() { return Statics().localizationKey; }
// Changes the key alone. The tables stay those of the earlier language until
// UpdateLocalizationSetting runs, and nothing is saved here.
void HGameManager::set_LocalizationKey(std::string key) {
  Statics().localizationKey = std::move(key);
}

LocalizationSetting* HGameManager::localizationSetting() {
  auto& s = Statics();
  // The asset is fetched once and kept; when the kept reference is empty it is fetched again. The
  // result can still be null, so callers test it.
  if (!s.localizationSetting) s.localizationSetting = LocalizationSetting::Instance();
  return s.localizationSetting.get();
}

// ChooseLanguage compares these codes with the asset's language list as plain strings, so a code
// helps only if the list spells it the same way. "unknown" and the empty result normally end as
// the fallback language.
std::string HGameManager::DeviceLanguageCode(engine::SystemLanguage language) {
  using L = engine::SystemLanguage;
  switch (language) {
    case L::Afrikaans:
      return "af";
    case L::Arabic:
      return "ar";
    case L::Basque:
      return "eu";
    case L::Belarusian:
      return "be";
    case L::Bulgarian:
      return "bg";
    case L::Catalan:
      return "ca";
    case L::Chinese:
      return "zh";
    case L::Czech:
      return "cs";
    case L::Danish:
      return "da";
    case L::Dutch:
      return "nl";
    case L::English:
      return "en";
    case L::Estonian:
      return "et";
    case L::Faroese:
      return "fo";
    case L::Finnish:
      return "fu";  // kept as the game has always stored it
    case L::French:
      return "fr";
    case L::German:
      return "de";
    case L::Greek:
      return "el";
    case L::Hebrew:
      return "he";
    case L::Hungarian:
      return "hu";
    case L::Icelandic:
      return "is";
    case L::Indonesian:
      return "id";
    case L::Italian:
      return "it";
    case L::Japanese:
      return "ja";
    case L::Korean:
      return "ko";
    case L::Latvian:
      return "lv";
    case L::Lithuanian:
      return "lt";
    case L::Norwegian:
      return "nn";
    case L::Polish:
      return "pl";
    case L::Portuguese:
      return "pt";
    case L::Romanian:
      return "ro";
    case L::Russian:
      return "ru";
    case L::SerboCroatian:
      return "sr";
    case L::Slovak:
      return "sk";
    case L::Slovenian:
      return "sl";
    case L::Spanish:
      return "es";
    case L::Swedish:
      return "sv";
    case L::Thai:
      return "th";
    case L::Turkish:
      return "tr";
    case L::Ukrainian:
      return "uk";
    case L::Vietnamese:
      return "vi";
    // The simplified, traditional and general Chinese values share one code, so they get the same
    // tables.
    case L::ChineseSimplified:
      return "zh";
    case L::ChineseTraditional:
      return "zh";
    case L::Unknown:
      return "unknown";
    default:
      return "";
  }
}

std::string HGameManager::ChooseLanguage() {
  std::string code;
  // The device language is asked only when no choice was saved. A saved code that is not listed
  // therefore gives "en", even on a device set to French.
  if (HSave::KeyExists(kLanguageSaveKey, HSave::SaveType::eGameInfo))
    code = HSave::LoadString(kLanguageSaveKey, HSave::SaveType::eGameInfo);
  else
    code = DeviceLanguageCode(engine::Application::systemLanguage());
  // A saved code is outside input: only a listed one may name a table.
  if (code.empty() || !LocalizationSetting::ContainLocalization(code)) return kFallbackLanguage;
  return code;
}

void HGameManager::UpdateLocalizationSetting() {
  auto& s = Statics();
  // The stored key itself is rewritten, so LocalizationKey() afterwards names the language whose
  // texts were asked for.
  if (!LocalizationSetting::ContainLocalization(s.localizationKey))
    s.localizationKey = kFallbackLanguage;
  // Built in locals, so the old tables stay in use until the new ones are ready.
  std::map<std::string, std::string> keys;
  std::map<std::string, engine::Ref<engine::Sprite>> sprites;
  if (LocalizationSetting* setting = localizationSetting()) {
    try {
      // If this throws, the text table stays empty but the sprites are still looked up and the
      // event is still raised. GetStringOrKey then shows the keys themselves.
      keys = setting->LoadLocaliztion(s.localizationKey);
    } catch (const std::exception& e) {
      engine::Log::Error("HGameManager: the texts of \"" + s.localizationKey +
                         "\" cannot be read: " + e.what());
    }
    auto own = setting->localizationSpriteDic.find(s.localizationKey);
    if (own == setting->localizationSpriteDic.end())
      own = setting->localizationSpriteDic.find(kFallbackLanguage);
    // Copied, not moved, so the asset keeps its table for a later switch back. With neither the
    // language's own table nor the "en" one, the sprites end up empty.
    if (own != setting->localizationSpriteDic.end()) sprites = own->second;
  }
  // No unload of unused assets here: the engine counts assets held only by statics (the
  // settings, the catalogue's clips) as unused.
  SetLocalizationTables(std::move(keys), std::move(sprites));
}
