/*
 * Runs the content check over real packs, which must give no problem, and over packs built in the
 * test's data folder, which must give one for each broken file. The fixture tests collect the file
 * names in a set, so order and repeated reports for one file do not matter, but a missed bad file
 * or a reported good one fails.
 */
#include "engine/assets/content_check.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "content_fixture.h"
#include "support/content_pack.h"
#include "test_types.h"

namespace engine::assets_test {
namespace {

// The game's content pack and the tests' own: every file must load cleanly with its loader.
class ContentCheckTest : public testing_support::EngineTest {};

TEST_F(ContentCheckTest, ContentPackLoadsCleanly) {
  // The game's pack has to come first, as nothing in the loop switches back from the tests' pack.
  for (bool testPack : {false, true}) {
    SCOPED_TRACE(testPack ? "the tests' pack" : "the game's pack");
    if (testPack) testing_support::UseTestContentPack();
    std::vector<ContentProblem> problems = CheckContentPack();
    // ADD_FAILURE does not end the test, so one run lists all the problems.
    for (const ContentProblem& p : problems) ADD_FAILURE() << p.file << ": " << p.message;
    // The check leaves no object awake behind.
    EXPECT_EQ(world->FindObjectOfType<AssetsProbe>(true), nullptr);
  }
}

class ContentCheckFixtureTest : public ContentTest {};

TEST_F(ContentCheckFixtureTest, EachBrokenFileIsReported) {
  WritePng("Resources/Sheet.png", 4, 4);
  Write("Resources/Good.prefab",
        R"({"components": [{"type": "AssetsProbe", "other": {"ref": "."}}]})");
  Write("Resources/Good.sprite", R"({"texture": "Sheet"})");
  // Unfinished JSON: it fails while parsing, before an object can be built.
  Write("Resources/Broken.prefab", "{");
  Write("Resources/Refs.prefab",
        R"({"components": [{"type": "AssetsProbe", "other": {"ref": "Gone"}}]})");
  Write("Resources/Asset.prefab",
        R"({"components": [{"type": "AssetsProbe", "notes": {"asset": "Gone"}}]})");
  Write("Resources/Settings.asset", R"({"type": "Missing"})");
  // The 9 x 9 rect does not fit the 4 x 4 sheet.
  Write("Resources/Bad.sprite", R"({"texture": "Sheet", "rect": [0, 0, 9, 9]})");
  // Both sprites are called "a", and names within an atlas must differ.
  Write("Resources/Bad.spriteatlas",
        R"({"texture": "Sheet", "sprites": [{"name": "a"}, {"name": "a"}]})");
  // A file with an extension that no loader handles is a problem in itself.
  Write("Resources/Stray.xyz", "?");
  Write("Scenes/Good.scene", R"({"roots": [{"name": "A"}]})");
  Write("Scenes/Bad.scene", R"({"roots": [{"components": [{"type": "Nope"}]}]})");
  std::set<std::string> files;
  for (const ContentProblem& p : CheckContentPack()) files.insert(p.file);
  EXPECT_EQ(files, (std::set<std::string>{"Resources/Asset.prefab", "Resources/Bad.sprite",
                                          "Resources/Bad.spriteatlas", "Resources/Broken.prefab",
                                          "Resources/Refs.prefab", "Resources/Settings.asset",
                                          "Resources/Stray.xyz", "Scenes/Bad.scene"}));
  // Refs and Asset are built and only their references lead nowhere, so their templates stay;
  // Broken never gets that far.
  EXPECT_EQ(world->templateScene()->rootCount(),
            static_cast<int>(3));  // Good, Refs and Asset templates
}

TEST_F(ContentCheckFixtureTest, GeneratedContentIsCheckedUnderItsOwnFolder) {
  const std::filesystem::path generated = dataDir / "generated";
  std::filesystem::create_directories(generated / "Resources");
  std::ofstream(generated / "Resources" / "Broken.prefab") << "{";
  std::ofstream(generated / "Resources" / "Good.txt") << "fine";
  App().generatedRoot = generated.string();
  // Ties the generated folder to this pack.
  App().generatedFor = pack.string();
  Write("Resources/Good.txt", "fine");
  std::set<std::string> files;
  for (const ContentProblem& p : CheckContentPack()) files.insert(p.file);
  // Generated files are reported by full path, pack files relative to the pack. Good.txt exists in
  // both places, which is no problem.
  EXPECT_EQ(files, (std::set<std::string>{(generated / "Resources" / "Broken.prefab").string()}));
}

}  // namespace
}  // namespace engine::assets_test
