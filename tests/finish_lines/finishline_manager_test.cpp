/*
 * Checks which finish line the manager installs for a song, when it keeps or replaces it, and how
 * the installed one behaves during a run. The fixture writes its templates and table as prefabs,
 * then installs a manager from them. InitFinishLine is called directly to test the choice, while
 * Prepare and GameStart take the same path through the run core. Most checks compare the installed
 * object, the run core's finish hand-over and the extra time reported through the links.
 */
#include <gtest/gtest.h>

#include "finish_lines/finishline_v11.h"
#include "progression/scoring/scoreboard_fixture.h"

namespace finish_lines_test {
namespace {

using scoring_test::json;
using scoring_test::kDt;
using scoring_test::Lines;

// A table of three plain run-outs ("Common", "F2", "FB1") over the run and the score board.
class FinishlineManagerTest : public scoring_test::ScoreboardTest {
 protected:
  // The base fixture comes first because Write and InstallFinishlines work on what it prepares.
  // Templates and table are written before the manager is installed from them.
  void SetUp() override {
    ScoreboardTest::SetUp();
    json rows = json::array();
    for (const char* key : {"Common", "F2", "FB1"}) {
      const std::string path = std::string("FinishLines/FL_") + key;
      rows.push_back({{"key", key}, {"itemPrefab", path}});
      // Each template is a root with the run-out component and one child that carries the line
      // itself. The 2500 is read back later through the links.
      Write(path + ".prefab",
            {{"name", std::string("FL_") + key},
             {"components", {{{"type", "Finishline_V11"}, {"finishlineAddTime", 2500}}}},
             {"children", {{{"name", "Line"}, {"components", {{{"type", "Finishline_Line"}}}}}}}});
    }
    Table("FinishLines/Table", rows);
    manager = InstallFinishlines("FinishLines/Table");
    ASSERT_NE(manager, nullptr);
  }
  // Writes a manager template whose list holds the given rows. A test can install a different
  // table by writing one under another path.
  void Table(const std::string& path, const json& rows) {
    Write(path + ".prefab",
          {{"name", "FinishlineManager"},
           {"components", {{{"type", "FinishlineManager"}, {"finishlineList", rows}}}}});
  }
  // Only the key varies between songs. The 4 matches the clip time that the parking test reads
  // back.
  std::shared_ptr<SongItem> SongWithKey(const std::string& key) {
    std::shared_ptr<SongItem> row = CatalogueSong(kLevelSong, {}, 4);
    row->FinishlineKey = key;
    return row;
  }
  // Gives "-" when nothing is installed, so a failed check prints something readable.
  std::string Installed() const {
    return manager->currentFinishline ? manager->currentFinishline->gameObject()->name() : "-";
  }

  // Borrowed from the world. It dangles once its object is destroyed, so a test that does this
  // must install another and assign it here.
  FinishlineManager* manager = nullptr;
};

// One round of the choice: the saved override and the song's key go in, the manager's key and the
// installed object's name come out.
struct ChoiceCase {
  const char* saved;  // "SwitchFL"
  const char* songKey;
  const char* key;  // currentKey afterwards
  const char* object;
};

// The saved key wins over the song's key even when it has no row: "Nowhere" with "F2" falls to
// "Common", not back to "F2".
TEST_F(FinishlineManagerTest, TheSavedOverrideThenTheSongsKeyThenCommonChooseTheFinishLine) {
  const ChoiceCase cases[] = {
      {"", "F2", "F2", "FL_F2"},
      {"FB1", "F2", "FB1", "FL_FB1"},
      {"", "", "Common", "FL_Common"},
      {"", "Nowhere", "Common", "FL_Common"},
      {"Nowhere", "F2", "Common", "FL_Common"},
  };
  for (const ChoiceCase& c : cases) {
    SCOPED_TRACE(std::string(c.saved) + " / " + c.songKey);
    // Saved in each round, the empty value too, so that the override of the round before does not
    // carry over.
    HSave::SaveString("SwitchFL", c.saved, HSave::SaveType::eGameInfo);
    manager->InitFinishLine(SongWithKey(c.songKey));
    EXPECT_EQ(manager->currentKey, c.key);
    // A match at position 0 is a prefix test, which allows the instance's name to continue after
    // the template's name.
    EXPECT_EQ(Installed().rfind(c.object, 0), 0u) << Installed();
    // The one installed finish line holds the run core's single hand-over.
    EXPECT_EQ(GameCore::GameFinishBreak().size(), 1u);
    EXPECT_EQ(map_links::Links::finishline().CurrentFinishlineAddTime(), 2500);
  }
}

// Reuse depends on the key asked for. "Nowhere" installs "Common" and currentKey becomes "Common",
// so asking for "Nowhere" again makes a new object.
TEST_F(FinishlineManagerTest, TheSameKeyKeepsTheFinishLineAndAMissingKeyMakesCommonAgain) {
  manager->InitFinishLine(SongWithKey("F2"));
  engine::Ref<FinishlineBase> first = manager->currentFinishline;
  manager->InitFinishLine(SongWithKey("F2"));
  EXPECT_EQ(manager->currentFinishline.get(), first.get());

  manager->InitFinishLine(SongWithKey("Nowhere"));
  EXPECT_FALSE(first);  // destroyed at once
  engine::Ref<FinishlineBase> common = manager->currentFinishline;
  manager->InitFinishLine(SongWithKey("Nowhere"));
  EXPECT_FALSE(common);
  EXPECT_EQ(manager->currentKey, "Common");
  // Still one after several replacements, so the destroyed finish lines have taken their
  // hand-overs back.
  EXPECT_EQ(GameCore::GameFinishBreak().size(), 1u);
}

TEST_F(FinishlineManagerTest, AFinishLineParksUntilTheStartThenStandsAtTheSongsEnd) {
  song = SongWithKey("F2");
  Prepare(song);
  FinishlineBase* line = manager->currentFinishline.get();
  ASSERT_NE(line, nullptr);
  // Far from the track, so the finish line is out of the way until the run starts.
  EXPECT_EQ(line->transform()->position(), engine::Vector3(0, 10000, 10000));
  int lineInits = 0, lineFinishes = 0;
  // Added after the first Prepare, so lineInits counts only the later reset.
  line->line->onInit.AddListener(H_Action<>([&] { ++lineInits; }));
  line->line->onGameFinish.AddListener(H_Action<>([&] { ++lineFinishes; }));
  core->GameStart(song);
  ASSERT_TRUE(world->RunUntil([&] { return core->playState() == PlayState::ePlaying; }, 50, kDt));
  const float end = core->AudioClipTime;
  EXPECT_FLOAT_EQ(end, 4);
  // The position comes from the clip's length through the run core's own time conversions, not
  // from a fixed distance.
  EXPECT_EQ(line->transform()->position(),
            engine::Vector3(0, GameCore::TimeToYPos(end), GameCore::TimeToZpos(end)));
  // A broken finish stages nothing.
  Frames(4);
  // The failure comes before the finish, so even GameFinish(true) must not start the run-out or
  // notify the line.
  core->Faild("fall");
  core->GameFinish(true);
  EXPECT_EQ(lineFinishes, 0);
  EXPECT_FALSE(static_cast<Finishline_V11*>(line)->started);
  // The next preparation of the same key resets the kept finish line.
  Prepare(song);
  EXPECT_EQ(manager->currentFinishline.get(), line);
  EXPECT_EQ(lineInits, 1);
  EXPECT_EQ(line->transform()->position().z, 10000);
}

// Two tables that cannot supply a finish line: one lacks the fallback row, the other has it but
// its template carries no finish line component. Both must log an error and still let the level
// advance.
TEST_F(FinishlineManagerTest, WithoutAnyRowOrFinishLineTheRunEndsAtOnceWithoutStaging) {
  struct Case {
    const char* what;
    const char* table;  // a template of its own: loaded templates are kept
    json rows;
    const char* error;
  } cases[] = {
      {"no row and no Common", "FinishLines/NoCommon",
       json::array({{{"key", "F2"}, {"itemPrefab", "FinishLines/FL_F2"}}}),
       "no finish line \"Nowhere\" and no \"Common\" row"},
      {"a template that is no finish line", "FinishLines/BadTemplate",
       json::array({{{"key", "Common"}, {"itemPrefab", "FinishLines/NotALine"}}}),
       "gives no finish line"},
  };
  Write("FinishLines/NotALine.prefab", {{"name", "NotALine"}});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The old manager has to go before its replacement is installed from this round's table.
    engine::Object::DestroyImmediate(manager->gameObject());
    Table(c.table, c.rows);
    manager = InstallFinishlines(c.table);
    ASSERT_NE(manager, nullptr);
    song = SongWithKey("Nowhere");
    // Reset in each round, so the step to level 2 at the end is this round's own. The view log is
    // cleared for the same reason.
    HGameManager::set_currentLevel(1);
    log.lines.clear();
    PrepareAndStart();
    EXPECT_TRUE(engineLog().Contains(engine::LogType::Error, c.error));
    EXPECT_EQ(manager->currentFinishline, nullptr);
    // No value at all, rather than 0, tells callers that no finish line is installed.
    EXPECT_EQ(map_links::Links::finishline().CurrentFinishlineAddTime(), std::nullopt);
    ASSERT_TRUE(
        world->RunUntil([&] { return core->playState() != PlayState::ePlaying; }, 100, kDt));
    // The score board's flow ran in the finish's own frame: no 3 s wait, no run-out.
    EXPECT_EQ(core->playState(), PlayState::eNon);
    EXPECT_EQ(LogOf("view:UI_GameFinish"), Lines{"view:UI_GameFinish"});
    EXPECT_EQ(HGameManager::currentLevel(), 2);
  }
}

}  // namespace
}  // namespace finish_lines_test
