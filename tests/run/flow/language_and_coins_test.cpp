/*
 * Checks how HGameManager picks a language, loads its texts and sprites, and shortens coin amounts
 * for display. A language code comes from the saved choice or from the device and counts only if
 * the localization asset lists it; otherwise English is used. Setting the key and then calling
 * UpdateLocalizationSetting brings the lookups over to that language. The language tests need the
 * saves loaded and the localization asset initialised first, which their fixture does.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "engine/app/app_state.h"
#include "engine/scene/world.h"
#include "framework/data/h_save.h"
#include "framework/data/localization_setting.h"
#include "framework/tasks/game_tools.h"
#include "run/flow/h_game_manager.h"
#include "support/engine_fixture.h"

namespace {

using engine::SystemLanguage;

class LanguageTest : public testing_support::EngineTest {
 protected:
  // The committed language list (en, zh, es) and the saves loaded.
  void SetUp() override {
    EngineTest::SetUp();
    GameTools::StartToolCoroutine(HSave::Load());
    ASSERT_TRUE(world->RunUntil([] { return HSave::sCarInfo() != nullptr; }, 20));
    HGameManager::localizationSetting()->Init();
  }
};

TEST_F(LanguageTest, EveryDeviceLanguageHasItsCode) {
  struct Case {
    SystemLanguage language;
    const char* code;
  };
  // The three Chinese values share one code, so a single zh entry in the asset serves them all.
  // Unknown gives the word "unknown", which the asset does not list, so choosing a language from
  // it ends at English.
  const Case cases[] = {
      {SystemLanguage::Afrikaans, "af"},
      {SystemLanguage::Arabic, "ar"},
      {SystemLanguage::Basque, "eu"},
      {SystemLanguage::Belarusian, "be"},
      {SystemLanguage::Bulgarian, "bg"},
      {SystemLanguage::Catalan, "ca"},
      {SystemLanguage::Chinese, "zh"},
      {SystemLanguage::Czech, "cs"},
      {SystemLanguage::Danish, "da"},
      {SystemLanguage::Dutch, "nl"},
      {SystemLanguage::English, "en"},
      {SystemLanguage::Estonian, "et"},
      {SystemLanguage::Faroese, "fo"},
      {SystemLanguage::Finnish, "fu"},
      {SystemLanguage::French, "fr"},
      {SystemLanguage::German, "de"},
      {SystemLanguage::Greek, "el"},
      {SystemLanguage::Hebrew, "he"},
      {SystemLanguage::Hungarian, "hu"},
      {SystemLanguage::Icelandic, "is"},
      {SystemLanguage::Indonesian, "id"},
      {SystemLanguage::Italian, "it"},
      {SystemLanguage::Japanese, "ja"},
      {SystemLanguage::Korean, "ko"},
      {SystemLanguage::Latvian, "lv"},
      {SystemLanguage::Lithuanian, "lt"},
      {SystemLanguage::Norwegian, "nn"},
      {SystemLanguage::Polish, "pl"},
      {SystemLanguage::Portuguese, "pt"},
      {SystemLanguage::Romanian, "ro"},
      {SystemLanguage::Russian, "ru"},
      {SystemLanguage::SerboCroatian, "sr"},
      {SystemLanguage::Slovak, "sk"},
      {SystemLanguage::Slovenian, "sl"},
      {SystemLanguage::Spanish, "es"},
      {SystemLanguage::Swedish, "sv"},
      {SystemLanguage::Thai, "th"},
      {SystemLanguage::Turkish, "tr"},
      {SystemLanguage::Ukrainian, "uk"},
      {SystemLanguage::Vietnamese, "vi"},
      {SystemLanguage::ChineseSimplified, "zh"},
      {SystemLanguage::ChineseTraditional, "zh"},
      {SystemLanguage::Unknown, "unknown"},
      {SystemLanguage::Hindi, ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(HGameManager::DeviceLanguageCode(c.language), c.code) << static_cast<int>(c.language);
}

TEST_F(LanguageTest, TheSavedChoiceCountsOnlyWhenTheAssetListsIt) {
  struct Case {
    const char* saved;  // null: nothing saved
    SystemLanguage device;
    const char* chosen;
  };
  // A listed saved choice beats the device: zh is kept on a Spanish device. An unlisted one goes
  // straight to English without asking the device, so a saved fr gives en although es is listed.
  // The device language matters only when nothing is saved.
  const Case cases[] = {
      {nullptr, SystemLanguage::Spanish, "es"},
      {nullptr, SystemLanguage::ChineseSimplified, "zh"},
      {nullptr, SystemLanguage::French, "en"},  // not in the list
      {nullptr, SystemLanguage::Hindi, "en"},   // no code at all
      {nullptr, SystemLanguage::Unknown, "en"},
      {"zh", SystemLanguage::Spanish, "zh"},
      {"fr", SystemLanguage::Spanish, "en"},  // saved but no longer listed: not the device's
      {"", SystemLanguage::Spanish, "en"},
      {"../key", SystemLanguage::Spanish, "en"},  // never a table path of its own
  };
  for (const Case& c : cases) {
    // The keys go before the restart, so the load that follows cannot bring back the language
    // saved by the previous case.
    HSave::DeleteAllKey();
    RestartWorld();
    engine::App().systemLanguage = c.device;
    GameTools::StartToolCoroutine(HSave::Load());
    ASSERT_TRUE(world->RunUntil([] { return HSave::sCarInfo() != nullptr; }, 20));
    // The restart also drops what SetUp prepared, so the saves and the language list are loaded
    // again for each case.
    HGameManager::localizationSetting()->Init();
    // A null entry must write nothing at all, because any stored value, even an unusable one,
    // keeps the device language from being used.
    if (c.saved)
      HSave::SaveString(HGameManager::kLanguageSaveKey, c.saved, HSave::SaveType::eGameInfo);
    EXPECT_EQ(HGameManager::ChooseLanguage(), c.chosen) << (c.saved ? c.saved : "(none)");
  }
}

TEST_F(LanguageTest, ALanguageChangeReloadsTextsAndFallsBackToEnglishSprites) {
  LocalizationSetting* setting = HGameManager::localizationSetting();
  auto* english = world->CreateObject<engine::Sprite>();
  auto* chinese = world->CreateObject<engine::Sprite>();
  // Only en and zh get a Banner here, as two distinct objects, so comparing pointers shows which
  // language a lookup used.
  setting->localizationSpriteDic["en"]["Banner"] = english;
  setting->localizationSpriteDic["zh"]["Banner"] = chinese;
  int raised = 0;
  HGameManager::OnUpdateLocalization() += H_Action<>([&] { ++raised; });

  HGameManager::set_LocalizationKey("zh");
  HGameManager::UpdateLocalizationSetting();
  EXPECT_EQ(HGameManager::GetString("Download failed"), "下载失败");
  EXPECT_EQ(HGameManager::GetSpirte("Banner"), chinese);

  HGameManager::set_LocalizationKey("es");  // no sprites of its own
  HGameManager::UpdateLocalizationSetting();
  EXPECT_EQ(HGameManager::GetString("Download failed"), "Error en la descarga");
  // The fallback concerns sprites alone: the texts are Spanish while the missing Banner comes from
  // the English set.
  EXPECT_EQ(HGameManager::GetSpirte("Banner"), english);

  HGameManager::set_LocalizationKey("xx");  // set from outside, not listed
  HGameManager::UpdateLocalizationSetting();
  // The update replaces the unlisted key itself, so later readers of LocalizationKey() see en and
  // not xx.
  EXPECT_EQ(HGameManager::LocalizationKey(), "en");
  EXPECT_EQ(HGameManager::GetString("Download failed"), "Download failed");
  // Three rounds of setting the key and updating raise the event three times, the round that falls
  // back to English included.
  EXPECT_EQ(raised, 3);
  EXPECT_EQ(HGameManager::GetLocalizationDisName("zh"), "中文");
  // A code without a display name is returned as it is, so a caller always has something to show.
  EXPECT_EQ(HGameManager::GetLocalizationDisName("xx"), "xx");
}

// Uses no engine fixture, so ConvertToKMG has to work without a world or loaded saves.
TEST(CoinTextTest, ShortFormsRoundDown) {
  struct Case {
    int coins;
    const char* text;
  };
  // Shortening starts at a magnitude of 10000, so 9999 stays whole. Rounding goes towards minus
  // infinity, not towards zero: -12345 is -12.345 thousand and becomes -13K, while the exact
  // -10000 stays -10K. INT_MIN is the hard case, since its magnitude does not fit in an int;
  // -2.147 billion becomes -3G.
  const Case cases[] = {
      {0, "0"},          {9999, "9999"},      {-9999, "-9999"},   {10000, "10K"},  {12345, "12K"},
      {-12345, "-13K"},  {-10000, "-10K"},    {999999, "999K"},   {1000000, "1M"}, {1500000, "1M"},
      {-1500000, "-2M"}, {999999999, "999M"}, {1000000000, "1G"}, {INT_MAX, "2G"}, {INT_MIN, "-3G"},
  };
  for (const Case& c : cases) EXPECT_EQ(HGameManager::ConvertToKMG(c.coins), c.text) << c.coins;
}

}  // namespace
