/*
 * Checks how localization tables are parsed, looked up and shown. Text is first joined into
 * logical lines, then split into cells, and the first cell of line n becomes the text of key n.
 * Most table tests write a small content pack, point the assets root at it and only then ask for
 * the setting, while the last test reads the tables that ship with the game. The component test
 * skips the files: it hands tables to the game manager and watches text, image and particle
 * components follow each change.
 */
#include "framework/data/localization_setting.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/app/app_state.h"
#include "engine/particles/particle_system.h"
#include "engine/scene/game_object.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/text/text.h"
#include "framework/data/localzation_image.h"
#include "framework/data/localzation_pr_sprite.h"
#include "framework/data/localzation_text.h"
#include "run/flow/h_game_manager.h"
#include "support/engine_fixture.h"

namespace {

using framework::localization::LocalizationError;
using Table = std::map<std::string, std::string>;

// The message a call raises, or none.
template <class F>
std::optional<std::string> Raised(F&& call) {
  // Only LocalizationError is turned into a message. Any other exception leaves this function and
  // fails the test, so it cannot pass for an expected error.
  try {
    call();
  } catch (const LocalizationError& e) {
    return std::string(e.what());
  }
  return std::nullopt;
}

class LocalizationTest : public testing_support::EngineTest {
 protected:
  // A content pack of its own in the data folder.
  void UsePack() {
    // Call this before Write, since an output stream creates no folders, and before
    // LocalizationSetting::Instance(), which has to find the pack's asset. It does not empty the
    // folder: tables written earlier stay there.
    pack_ = dataDir / "pack";
    std::filesystem::create_directories(pack_ / "Resources/Setting/Localization");
    engine::App().assetsRoot = pack_.string();
    Write("Setting/LocalizationSetting.asset", R"({"type": "LocalizationSetting"})");
  }
  void Write(const std::string& resource, const std::string& text) {
    std::ofstream(pack_ / "Resources" / resource, std::ios::binary) << text;
  }
  // The first text lists one key per line, the second one "code,name" pair per line. Language
  // tables hold no keys, so their line order must follow the key list.
  void Tables(const std::string& keys, const std::string& languages) {
    Write("Setting/Localization/key.txt", keys);
    Write("Setting/Localization/lkey.txt", languages);
  }
  void Language(const std::string& code, const std::string& table) { Write("Setting/Localization/" + code + ".txt", table); }

  std::filesystem::path pack_;
};

TEST_F(LocalizationTest, CellsFollowTheQuoteRules) {
  struct Case {
    const char* line;
    std::vector<std::string> cells;
    const char* error;  // raised instead, or null
  };
  // A quote at the start of a cell opens it, commas inside do not split, and a doubled quote
  // stands for one: "x, ""y""" gives x, "y". With a space in front the quotes are plain text and
  // stay. A lone pair of quotes also stays as two characters and does not become an empty cell.
  // Text after a closing quote, or a quote left open, raises.
  const Case cases[] = {
      {"hello", {"hello"}, nullptr},
      {"\"x, \"\"y\"\"\"", {"x, \"y\""}, nullptr},
      {"a,,b", {"a", "", "b"}, nullptr},
      {"\"a\",b", {"a", "b"}, nullptr},
      {"\"\"\"a\"\"\"", {"\"a\""}, nullptr},
      {"\"\",\"", {}, "本地化表数据格式不正确"},
      {"\"\"", {"\"\""}, nullptr},
      {"\"a,b\",\"c\"", {"a,b", "c"}, nullptr},
      {" \"a\" ", {" \"a\" "}, nullptr},
      {"\"a\"b,c", {}, "本地化表数据格式不正确"},
      {"\"never closes", {}, "本地化表数据格式不正确"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    std::vector<std::string> cells;
    // When the call raises, the assignment does not happen, so cells are compared only in the
    // branch without an error.
    std::optional<std::string> error = Raised([&] { cells = LocalizationSetting::ToLine(c.line); });
    if (c.error) {
      EXPECT_EQ(error, std::optional<std::string>(c.error));
    } else {
      EXPECT_EQ(error, std::nullopt);
      EXPECT_EQ(cells, c.cells);
    }
  }
  EXPECT_EQ(Raised([] { LocalizationSetting::GetHandleData("\"\"\"abc"); }), "数据引号无法匹配\"\"\"abc");
  EXPECT_EQ(Raised([] { LocalizationSetting::GetHandleData("\""); }), "数据引号无法匹配\"");
  // The run of quotes at one end is what counts: three at the start are odd, two at the end are
  // even, and an empty string has none.
  EXPECT_TRUE(LocalizationSetting::IfOddStartQuota("\"\"\"a\""));
  EXPECT_FALSE(LocalizationSetting::IfOddEndQuota("a\"\""));
  EXPECT_FALSE(LocalizationSetting::IfOddQuota(""));
}

TEST_F(LocalizationTest, LogicalLinesJoinOpenQuotesAndStopAtAnEmptyLine) {
  struct Case {
    const char* text;
    std::vector<std::string> lines;
  };
  // \r\n, \r and \n each end a line. A line with an open quote takes in the next one, joined by
  // \r\n even where the file had \n. An empty line ends the table, also inside an open quote, and
  // the unfinished line is then dropped, as it is at the end of the text.
  const Case cases[] = {
      {"a\r\nb\rc\nd", {"a", "b", "c", "d"}},
      {"a\n\"one\ntwo\"\nb\n", {"a", "\"one\r\ntwo\"", "b"}},
      {"a\n\nb", {"a"}},
      {"a\n\"open\n\nb", {"a"}},
      {"a\n\"open to the end", {"a"}},
      {"", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(LocalizationSetting::LoadCSVLine(c.text), c.lines);
  }
}

TEST_F(LocalizationTest, TablesMapKeysToTheirLanguagesTexts) {
  UsePack();
  // Only lines with exactly two cells become languages, so "three,parts,here" and "not a pair" are
  // skipped without an error.
  Tables("A\nB\nC", "zh,中文\nen,English\nthree,parts,here\nnot a pair\nes,Español");
  Language("en", "hello\n\"x, \"\"y\"\"\"\n\"two\nlines\",unused");
  Language("zh", "你好\n\nafter an empty line");
  LocalizationSetting* setting = LocalizationSetting::Instance();
  ASSERT_NE(setting, nullptr);
  setting->Init();
  EXPECT_EQ(setting->keys, (std::vector<std::string>{"A", "B", "C"}));
  // Copied into a vector so that order is compared too: the languages keep the order of the file,
  // zh, en, es, and are not sorted.
  std::vector<std::pair<std::string, std::string>> languages(LocalizationSetting::disNameDic().begin(),
                                                             LocalizationSetting::disNameDic().end());
  EXPECT_EQ(languages, (std::vector<std::pair<std::string, std::string>>{{"zh", "中文"}, {"en", "English"}, {"es", "Español"}}));
  EXPECT_TRUE(LocalizationSetting::ContainLocalization("es"));

  const Table en{{"A", "hello"}, {"B", "x, \"y\""}, {"C", "two\r\nlines"}};
  EXPECT_EQ(setting->LoadLocaliztion("en"), en);
  EXPECT_EQ(setting->LoadLocaliztion("fr"), en);  // not in the list: the "en" table
  // The empty line ends this table after its first text, so B and C are absent from the map and
  // not present with empty values.
  EXPECT_EQ(setting->LoadLocaliztion("zh"), (Table{{"A", "你好"}}));
  // Listed but without a table.
  EXPECT_EQ(Raised([&] { setting->LoadLocaliztion("es"); }),
            "localization table 'Setting/Localization/es' does not exist");
}

TEST_F(LocalizationTest, TablesThatCannotBeReadRaise) {
  struct Case {
    const char* name;
    const char* keys;
    const char* languages;
    const char* en;
    const char* error;
  };
  // Too few lines are accepted, as the short zh table above shows, but a line without a key is an
  // error. The line in the message is counted from 1.
  const Case cases[] = {
      {"more lines than keys", "A", "en,English", "one\ntwo",
       "localization table 'Setting/Localization/en' has more lines than keys (line 2)"},
      {"a key listed twice", "A\nA", "en,English", "one\ntwo", "localization key 'A' is listed twice"},
      {"a language listed twice", "A", "en,English\nen,Again", "one", "language 'en' is listed twice"},
      {"unmatched quotes", "A", "en,English", "\"a\"b,c", "本地化表数据格式不正确"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RestartWorld();  // a fresh asset cache
    UsePack();
    Tables(c.keys, c.languages);
    Language("en", c.en);
    LocalizationSetting* setting = LocalizationSetting::Instance();
    // Init and the table load run in one call because the errors may arise in either step.
    EXPECT_EQ(Raised([&] {
                setting->Init();
                setting->LoadLocaliztion("en");
              }),
              c.error);
  }
  RestartWorld();
  UsePack();
  // The rounds above left a key.txt in this folder, and UsePack does not remove it.
  std::filesystem::remove(pack_ / "Resources/Setting/Localization/key.txt");
  EXPECT_EQ(Raised([] { LocalizationSetting::Instance()->Init(); }),
            "localization table 'Setting/Localization/key' does not exist");
}

TEST_F(LocalizationTest, SpriteTablesFallBackToTheGroupsFirstSprite) {
  UsePack();
  auto* red = world->CreateObject<engine::Sprite>();
  auto* blue = world->CreateObject<engine::Sprite>();
  LocalizationSetting* setting = LocalizationSetting::Instance();
  // The zh entry is listed without a sprite, so it must get red, the first of its group. "Later"
  // stands behind the empty group to show where the build stops.
  setting->sprites = {{"Logo", {{"en", red}, {"zh", nullptr}, {"es", blue}}}, {"Empty", {}}, {"Later", {{"en", blue}}}};
  setting->LoadLocalizationSprite();
  EXPECT_EQ(setting->localizationSpriteDic["en"]["Logo"].get(), red);
  EXPECT_EQ(setting->localizationSpriteDic["zh"]["Logo"].get(), red);
  EXPECT_EQ(setting->localizationSpriteDic["es"]["Logo"].get(), blue);
  // A group without items stops the build; what came before it stays.
  EXPECT_FALSE(setting->localizationSpriteDic["en"].contains("Later"));
  EXPECT_TRUE(log->Contains(engine::LogType::Error, "加载本地化图片失败:the sprite group 'Empty' has no items"));
}

TEST_F(LocalizationTest, ComponentsFollowTheCurrentLanguageUntilDestroyed) {
  auto* icon = world->CreateObject<engine::Sprite>();
  auto* own = world->CreateObject<engine::Sprite>();
  HGameManager::SetLocalizationTables({{"Hi", "Hello"}}, {{"Icon", icon}});
  // Other listeners may already be registered, so the checks below use the difference from this
  // count.
  const size_t listenersBefore = HGameManager::OnUpdateLocalization().size();

  auto* labelObject = engine::GameObject::New("Label");
  auto* label = labelObject->AddComponent<engine::Text>();
  labelObject->AddComponent<LocalzationText>()->key = "Hi";
  auto* keepObject = engine::GameObject::New("Keep");
  auto* kept = keepObject->AddComponent<engine::Text>();
  kept->set_text("as made");
  keepObject->AddComponent<LocalzationText>();  // no key
  auto* imageObject = engine::GameObject::New("Image");
  auto* image = imageObject->AddComponent<engine::Image>();
  image->set_sprite(own);
  imageObject->AddComponent<LocalzationImage>()->key = "Icon";
  auto* particleObject = engine::GameObject::New("Sparks");
  auto* sparks = particleObject->AddComponent<engine::ParticleSystem>();
  particleObject->AddComponent<LocalzationPrSprite>()->key = "Icon";
  Step();
  EXPECT_EQ(label->text(), "Hello");
  EXPECT_EQ(kept->text(), "as made");
  EXPECT_EQ(image->overrideSprite(), icon);
  EXPECT_EQ(sparks->textureSheetAnimation().GetSprite(0), icon);
  // Four components were added, and the one without a key listens as well even though it leaves
  // its text alone.
  EXPECT_EQ(HGameManager::OnUpdateLocalization().size(), listenersBefore + 4);

  // A language without the entries.
  HGameManager::SetLocalizationTables({{"Other", "x"}}, {});
  EXPECT_EQ(label->text(), "");
  EXPECT_EQ(image->overrideSprite(), nullptr);
  EXPECT_EQ(image->sprite(), own);
  EXPECT_EQ(sparks->textureSheetAnimation().GetSprite(0), nullptr);

  // The two ways of destroying are both covered: the first takes effect at once, the second by the
  // end of the next frame. Each must remove its listener, which leaves the keyless text and the
  // particles, 2 of the 4.
  engine::Object::DestroyImmediate(labelObject);
  engine::Object::Destroy(imageObject);
  Step();
  EXPECT_EQ(HGameManager::OnUpdateLocalization().size(), listenersBefore + 2);
  // With two components gone, the update must still reach the particles and must log no error.
  HGameManager::SetLocalizationTables({{"Hi", "Hola"}}, {{"Icon", icon}});
  EXPECT_EQ(sparks->textureSheetAnimation().GetSprite(0), icon);
  EXPECT_EQ(log->Count(engine::LogType::Error), 0);
}

// No pack is set up here, so this guards the real content. A table with too few lines fails the
// size check, one with too many raises, and a blank first cell fails the check on its text.
TEST_F(LocalizationTest, ShippedTablesGiveEveryKeyATextInEveryLanguage) {
  LocalizationSetting* setting = LocalizationSetting::Instance();
  ASSERT_NE(setting, nullptr);
  setting->Init();
  ASSERT_FALSE(setting->keys.empty());
  ASSERT_TRUE(LocalizationSetting::ContainLocalization("en"));
  for (const auto& [code, name] : LocalizationSetting::disNameDic()) {
    SCOPED_TRACE(code + " " + name);
    Table table = setting->LoadLocaliztion(code);
    EXPECT_EQ(table.size(), setting->keys.size());
    for (const auto& [key, text] : table) EXPECT_FALSE(text.empty()) << key;
  }
  // at() throws if the key is absent, so a renamed key fails here too.
  EXPECT_EQ(setting->LoadLocaliztion("en").at("Download failed"), "Download failed");
}

}  // namespace
