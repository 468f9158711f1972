/*
 * Writes small content packs to disk and loads them through Resources, checking what is returned,
 * cached, logged and unloaded. A load goes from a path without extension, through the kind asked
 * for, to one object that the current world keeps and gives again for the same path. Tests that
 * need a file read afresh restart the world and then set the assets root again before the next
 * load. Async loads and the unloading of unused assets finish on a later Step, so those tests
 * check the state before and after it.
 */
#include "engine/assets/resources.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "content_fixture.h"
#include "engine/assets/sprite_atlas.h"
#include "engine/routine/routine.h"
#include "engine/scene/scene_manager.h"
#include "engine/time/time.h"
#include "test_types.h"

namespace engine::assets_test {
namespace {

class ResourcesTest : public ContentTest {};

TEST_F(ResourcesTest, TextAssetsAreCachedPerWorldAndOwnedByIt) {
  // The three leading bytes are a UTF-8 byte order mark: text() drops it while bytes() keeps it,
  // which gives 3 + 5 = 8 bytes. The last hex escape ends at 'h' because that is not a hex digit.
  Write("Resources/Data/Words.txt", "\xEF\xBB\xBFhello");
  // The length is given because the first byte is zero; without it the string would be built as
  // empty.
  Write("Resources/Data/Blob.bytes", std::string("\x00\x01\x02", 3));
  auto* words = Resources::Load<TextAsset>("Data/Words");
  ASSERT_NE(words, nullptr);
  EXPECT_EQ(words->name(), "Words");
  EXPECT_EQ(words->text(), "hello");
  EXPECT_EQ(words->bytes().size(), 8u);
  EXPECT_EQ(Resources::Load<TextAsset>("Data/Words"), words);
  EXPECT_EQ(Resources::Load("Data/Words"), words);
  auto* blob = Resources::Load<TextAsset>("Data/Blob");
  ASSERT_NE(blob, nullptr);
  EXPECT_EQ(blob->bytes()[2], 2);
  // Loading is case-sensitive.
  EXPECT_EQ(Resources::Load<TextAsset>("data/words"), nullptr);

  // The handle turns null when its world goes, while the raw pointers above are left dangling and
  // must not be used after the restart.
  Ref<TextAsset> kept(words);
  RestartWorld();
  EXPECT_EQ(kept.get(), nullptr);
  App().assetsRoot = pack.string();
  EXPECT_NE(Resources::Load<TextAsset>("Data/Words"), nullptr);
}

TEST_F(ResourcesTest, SettingsAssetsReadTheirTypeAndFields) {
  Write("Resources/Notes.txt", "n");
  Write(
      "Resources/Game.asset",
      R"({"type": "AssetsTestSettings", "gravity": -9.5, "levels": ["a", "b"], "notes": {"asset": "Notes"}})");
  auto* s = Resources::Load<AssetsTestSettings>("Game");
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->name(), "Game");
  EXPECT_FLOAT_EQ(s->gravity, -9.5f);
  EXPECT_EQ(s->levels, (std::vector<std::string>{"a", "b"}));
  // The asset field holds the same cached object that a direct load gives, not a second copy.
  EXPECT_EQ(s->notes.get(), Resources::Load<TextAsset>("Notes"));
  // A load by the base type accepts any settings type derived from it; a sibling type gets null
  // and a warning.
  EXPECT_EQ(Resources::Load<SettingsAsset>("Game"), s);
  // Of another settings type: the file's type is named.
  EXPECT_EQ(Resources::Load<OtherTestSettings>("Game"), nullptr);
  EXPECT_TRUE(log->Contains(
      LogType::Warning, "no OtherTestSettings at 'Game' (the file there is a AssetsTestSettings)"));
}

TEST_F(ResourcesTest, MissingBrokenAndUnsafeLoadsLogAndGiveNull) {
  struct Case {
    const char* name;
    const char* file;  // written under the pack, "" for none
    std::string contents;
    std::function<Object*()> load;
    LogType type;
    const char* logged;
  };
  // Warnings cover paths where nothing fits the request, errors cover broken files and forbidden
  // paths. The truncated PNG is the 8-byte signature, a 4-byte length and the 4-byte chunk name,
  // 16 bytes in all, so the header's data is missing; its length is passed because the literal
  // contains zeros.
  const Case cases[] = {
      {"missing", "", "", [] { return Resources::Load<TextAsset>("Ui/Nothing"); }, LogType::Warning,
       "no TextAsset at 'Ui/Nothing'"},
      {"with extension", "Resources/A.txt", "a", [] { return Resources::Load<TextAsset>("A.txt"); },
       LogType::Warning, "give the path without its extension '.txt'"},
      {"kind not there", "Resources/A.txt", "a", [] { return Resources::Load<Sprite>("A"); },
       LogType::Warning, "no Sprite at 'A'"},
      {"broken json", "Resources/P.prefab",
       "{\"name\": ", [] { return Resources::Load<GameObject>("P"); }, LogType::Error,
       "P.prefab is not valid JSON"},
      {"template not an object", "Resources/P.prefab", "[1]",
       [] { return Resources::Load<GameObject>("P"); }, LogType::Error,
       "the file must hold one JSON object"},
      {"settings without type", "Resources/S.asset", "{}",
       [] { return Resources::Load<SettingsAsset>("S"); }, LogType::Error,
       "\"type\" (the settings type's name) is missing"},
      {"settings of unknown type", "Resources/S.asset", R"({"type": "Nope"})",
       [] { return Resources::Load<SettingsAsset>("S"); }, LogType::Error,
       "unknown settings type 'Nope'"},
      {"settings type not a settings asset", "Resources/S.asset", R"({"type": "AssetsProbe"})",
       [] { return Resources::Load<SettingsAsset>("S"); }, LogType::Error,
       "unknown settings type 'AssetsProbe'"},
      {"not a png", "Resources/T.png", "hello", [] { return Resources::Load<Texture2D>("T"); },
       LogType::Error, "T.png: not a PNG file"},
      {"truncated png", "Resources/T.png", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16),
       [] { return Resources::Load<Texture2D>("T"); }, LogType::Error, "broken PNG"},
      {"parent folder", "", "", [] { return Resources::Load<TextAsset>("../secret"); },
       LogType::Error, "'..' is not allowed"},
      {"absolute", "", "", [] { return Resources::Load<TextAsset>("/etc/passwd"); }, LogType::Error,
       "absolute paths are not allowed"},
      {"empty folder name", "", "", [] { return Resources::Load<TextAsset>("a//b"); },
       LogType::Error, "empty folder name"},
      {"backslash", "", "", [] { return Resources::Load<TextAsset>("a\\b"); }, LogType::Error,
       "use '/' to separate folders"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Several cases reuse one path, such as S.asset, with other contents. The new world forgets
    // what was loaded before, and removing the folder keeps an earlier case's file from answering.
    RestartWorld();
    App().assetsRoot = pack.string();
    std::filesystem::remove_all(pack / "Resources");
    // An empty file name starts with the terminating zero, so such cases write nothing and run
    // without a Resources folder.
    if (*c.file) Write(c.file, c.contents);
    // Cleared last, just before the load, so that the expected message can only come from this
    // case.
    log->Clear();
    EXPECT_EQ(c.load(), nullptr);
    EXPECT_TRUE(log->Contains(c.type, c.logged));
  }
}

TEST_F(ResourcesTest, UntypedLoadTakesTheFixedKindOrder) {
  // Each step removes the kind the previous one found.
  Write("Resources/Same.prefab", "{}");
  Write("Resources/Same.asset", R"({"type": "AssetsTestSettings"})");
  // The texture path equals the atlas's own path. It is looked up as a Texture2D and so reaches
  // Same.png, not the atlas again; the sprite file below relies on the same rule.
  Write("Resources/Same.spriteatlas", R"({"texture": "Same", "sprites": []})");
  Write("Resources/Same.sprite", R"({"texture": "Same"})");
  WritePng("Resources/Same.png", 2, 2);
  Write("Resources/Same.txt", "text");
  Write("Resources/Same.json", "{}");
  // Listed from the kind that wins to the one taken last. The two text files share a kind, so
  // there the extension decides: .txt before .json.
  const std::pair<const char*, const char*> order[] = {
      {"Same.prefab", "GameObject"},       {"Same.asset", "AssetsTestSettings"},
      {"Same.spriteatlas", "SpriteAtlas"}, {"Same.sprite", "Sprite"},
      {"Same.png", "Texture2D"},           {"Same.txt", "TextAsset"},
      {"Same.json", "TextAsset"},
  };
  for (auto [file, kind] : order) {
    SCOPED_TRACE(file);
    Object* o = Resources::Load("Same");
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(o->GetType().name, kind);
    // Every kind stays loadable by its own type.
    EXPECT_EQ(Resources::Load("Same", o->GetType()), o);
    // Deleting the file is not enough, since the loaded object is cached; the restart makes the
    // next load look at the disk again.
    std::filesystem::remove(pack / "Resources" / file);
    RestartWorld();
    App().assetsRoot = pack.string();
  }
}

TEST_F(ResourcesTest, LoadAllWalksTheFolderInPathOrder) {
  Write("Resources/Lines/b.txt", "b");
  Write("Resources/Lines/a.csv", "a");
  Write("Resources/Lines/Deep/c.json", "{}");
  Write("Resources/Lines/d.asset", R"({"type": "AssetsTestSettings"})");
  Write("Resources/Other/e.txt", "e");
  std::vector<std::string> names;
  // Order follows the path inside the folder, by character code: the capital D of "Deep" comes
  // before the small letters. The settings asset d is left out because it is not a TextAsset.
  for (TextAsset* t : Resources::LoadAll<TextAsset>("Lines")) names.push_back(t->name());
  EXPECT_EQ(names, (std::vector<std::string>{"c", "a", "b"}));  // "Deep/c" < "a" < "b"
  EXPECT_EQ(Resources::LoadAll<AssetsTestSettings>("Lines").size(), 1u);
  // An empty path stands for the whole Resources folder, which adds Other/e to the three texts
  // under Lines.
  EXPECT_EQ(Resources::LoadAll<TextAsset>("").size(), 4u);
  EXPECT_TRUE(Resources::LoadAll<TextAsset>("Nope").empty());
  EXPECT_TRUE(log->Contains(LogType::Warning, "no folder 'Nope'"));
}

// Content generated beside the pack: read after the pack's own files, by the same paths and
// kinds, and only while the pack it was made for is the current one.
TEST_F(ResourcesTest, GeneratedContentIsReadAfterThePackItWasMadeFor) {
  const std::filesystem::path generated = dataDir / "generated";
  auto writeGenerated = [&](const std::string& rel, const std::string& text) {
    // Opening an output stream creates no folders and would fail without a message, so the parents
    // have to exist first.
    std::filesystem::create_directories((generated / rel).parent_path());
    std::ofstream(generated / rel, std::ios::binary) << text;
  };
  Write("Resources/Songs/Shared.txt", "pack");
  Write("Resources/Songs/A.txt", "a");
  writeGenerated("Resources/Songs/Shared.txt", "generated");
  writeGenerated("Resources/Songs/B/Chart.csv", "b");
  // Both values are needed: one says where the generated files are, the other which pack they
  // belong to. They are read only while the second matches the current assets root.
  App().generatedRoot = generated.string();
  App().generatedFor = pack.string();

  ASSERT_NE(Resources::Load<TextAsset>("Songs/Shared"), nullptr);
  // Both places have this path and the pack's file wins. The generated one stays hidden in LoadAll
  // as well, which therefore gives three texts and not four.
  EXPECT_EQ(Resources::Load<TextAsset>("Songs/Shared")->text(), "pack");
  ASSERT_NE(Resources::Load<TextAsset>("Songs/B/Chart"), nullptr);
  EXPECT_EQ(Resources::Load<TextAsset>("Songs/B/Chart")->text(), "b");
  EXPECT_TRUE(Resources::Exists<TextAsset>("Songs/B/Chart"));
  EXPECT_FALSE(Resources::Exists<TextAsset>("Songs/C/Chart"));
  std::vector<std::string> texts;
  for (TextAsset* t : Resources::LoadAll<TextAsset>("Songs")) texts.emplace_back(t->text());
  // The two sources are merged into one path order, A, B/Chart, Shared, so the generated chart
  // stands between the pack's files.
  EXPECT_EQ(texts, (std::vector<std::string>{"a", "b", "pack"}));
  // A folder only the generated content has.
  EXPECT_EQ(Resources::LoadAll<TextAsset>("Songs/B").size(), 1u);
  // Falling through from the pack to the generated files is no miss and logs nothing.
  EXPECT_EQ(log->Count(LogType::Warning), 0);

  // Another pack does not see content generated for this one.
  RestartWorld();
  App().assetsRoot = pack.string();
  App().generatedRoot = generated.string();
  App().generatedFor = (dataDir / "other").string();
  EXPECT_FALSE(Resources::Exists<TextAsset>("Songs/B/Chart"));
  EXPECT_EQ(Resources::Load<TextAsset>("Songs/B/Chart"), nullptr);
  EXPECT_TRUE(log->Contains(LogType::Warning, "no TextAsset at 'Songs/B/Chart'"));
}

TEST_F(ResourcesTest, AsyncLoadCompletesNextFrame) {
  Write("Resources/A.txt", "a");
  auto request = Resources::LoadAsync<TextAsset>("A");
  // A request for a missing file completes like the other one, with a null asset and a warning, so
  // a routine waiting on it would not hang.
  auto missing = Resources::LoadAsync<TextAsset>("Missing");
  EXPECT_FALSE(request->isDone());
  EXPECT_EQ(request->progress(), 0.0f);
  EXPECT_EQ(request->asset(), nullptr);
  bool completedEvent = false;
  request->completed += [&](AsyncOperation&) { completedEvent = true; };

  // A routine awaiting the request resumes in the frame it completes.
  int resumedFrame = -1;
  auto* host = GameObject::New("Host")->AddComponent<AssetsProbe>();
  // The lambda captures nothing and takes what it needs as parameters, because these are copied
  // into the coroutine's frame. Captures would live in the temporary lambda, which is gone at the
  // end of this statement, before the routine resumes.
  host->StartCoroutine([](std::shared_ptr<ResourceRequest> r, int* frame) -> Routine {
    co_await r;
    *frame = Time::frameCount();
  }(request, &resumedFrame));

  Step();
  EXPECT_TRUE(request->isDone());
  EXPECT_TRUE(completedEvent);
  EXPECT_EQ(request->progress(), 1.0f);
  ASSERT_NE(request->asset<TextAsset>(), nullptr);
  EXPECT_EQ(request->asset<TextAsset>()->text(), "a");
  EXPECT_EQ(request->asset(), Resources::Load<TextAsset>("A"));
  // The counter is 1 after the single Step, so awaiting the request costs no extra frame. The
  // starting value -1 would remain if the routine had never resumed.
  EXPECT_EQ(resumedFrame, 1);
  EXPECT_TRUE(missing->isDone());
  EXPECT_EQ(missing->asset(), nullptr);
  EXPECT_TRUE(log->Contains(LogType::Warning, "no TextAsset at 'Missing'"));

  // A request made in a frame waits for the next one too, even for a cached asset.
  auto again = Resources::LoadAsync<TextAsset>("A");
  EXPECT_FALSE(again->isDone());
  Step();
  EXPECT_EQ(again->asset(), request->asset());
}

TEST_F(ResourcesTest, UnloadUnusedKeepsWhatScenesReferTo) {
  Write("Resources/Used.txt", "u");
  Write("Resources/Unused.txt", "x");
  Write("Resources/ViaSettings.txt", "v");
  Write("Resources/S.asset",
        R"({"type": "AssetsTestSettings", "notes": {"asset": "ViaSettings"}})");
  Write("Resources/T.prefab",
        R"({"components": [{"type": "AssetsProbe", "notes": {"asset": "Used"}}]})");
  auto* probe = GameObject::New("Live")->AddComponent<AssetsProbe>();
  // Loading the template also loads Used.txt through the probe's notes field. These local handles
  // do not keep assets loaded; they only show, by turning null, that one was unloaded.
  Ref<GameObject> prefab(Resources::Load<GameObject>("T"));
  Ref<TextAsset> used(Resources::Load<TextAsset>("Used"));
  Ref<TextAsset> unused(Resources::Load<TextAsset>("Unused"));
  Ref<AssetsTestSettings> settings(Resources::Load<AssetsTestSettings>("S"));
  Ref<TextAsset> viaSettings(settings->notes);
  // The live object uses the settings (and through them their text); the template is unused.
  probe->onFire.AddPersistentCall(
      {Ref<Object>(settings.get()), "Ping", PersistentCall::Mode::Void, {}});

  // Nothing is freed by the call itself. Assets stay valid until the next step, where the
  // operation completes.
  auto op = Resources::UnloadUnusedAssets();
  EXPECT_FALSE(op->isDone());
  EXPECT_NE(unused.get(), nullptr);
  Step();
  EXPECT_TRUE(op->isDone());
  EXPECT_EQ(unused.get(), nullptr);
  EXPECT_EQ(prefab.get(), nullptr);
  EXPECT_EQ(used.get(), nullptr);  // only the unloaded template referred to it
  EXPECT_NE(settings.get(), nullptr);
  EXPECT_NE(viaSettings.get(), nullptr);
  // Loading again reads the file again.
  EXPECT_NE(Resources::Load<TextAsset>("Unused"), nullptr);

  // A template used by a live object keeps its own references.
  probe->other = Resources::Load<GameObject>("T");
  Ref<TextAsset> usedAgain(probe->other->GetComponent<AssetsProbe>()->notes);
  Resources::UnloadUnusedAssets();
  Step();
  EXPECT_NE(probe->other.get(), nullptr);
  EXPECT_NE(usedAgain.get(), nullptr);

  // A direct unload acts at once, without a step, and even though the probe's event list still
  // targets the settings.
  Resources::UnloadAsset(settings.get());
  EXPECT_EQ(settings.get(), nullptr);
  // Objects in a scene are refused with an error and stay alive.
  Resources::UnloadAsset(probe->gameObject());
  EXPECT_TRUE(log->Contains(LogType::Error, "only assets can be unloaded"));
  EXPECT_TRUE(IsAlive(probe));
}

TEST_F(ResourcesTest, FirstUseInstallsTheContentSceneBuilder) {
  Write("Scenes/Level.scene", R"({"roots": [{"name": "FromFile"}]})");
  // Called for its side effect alone: there is no such file, and this test never calls
  // ContentScenes::Install itself. The scene below can be built because a first use of Resources,
  // even a failed one, installs the builder.
  Resources::Load("Anything");
  SceneManager::LoadScene("Level");
  EXPECT_NE(GameObject::Find("FromFile"), nullptr);
}

}  // namespace
}  // namespace engine::assets_test
