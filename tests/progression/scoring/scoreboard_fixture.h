#pragma once
// The real score board over a real run: the run core with its point scheduling and the run's
// recording stand-ins (run/core/point_fixture.h), a catalogue of the test's own (levels 1 to 4,
// a combo table), loaded saves and the finish-line manager with the plain run-out. The score
// board's notifications land in the run's log as "msg:<name>[:<value>]", screens shown as
// "view:<name>".
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/app/app_state.h"
#include "engine/assets/resources.h"
#include "engine/scene/instantiate.h"
#include "finish_lines/finishline_manager.h"
#include "framework/data/h_save.h"
#include "progression/scoring/scoreboard.h"
#include "progression/songs/song_manager.h"
#include "run/core/point_fixture.h"
#include "support/bus_recorder.h"
#include "support/content_pack.h"

namespace scoring_test {

using run_core_test::kDt;
using run_core_test::Lines;
using json = nlohmann::ordered_json;

class ScoreboardTest : public run_core_test::PointTest {
 protected:
  static constexpr const char* kLevelSong = "Level Song";  // the song of level 1

  void SetUp() override {
    PointTest::SetUp();
    HGameManager::set_currentLevel(1);
    UsePack();
    LoadSaves();
    engine::Coroutine startUp = GameTools::StartToolCoroutine(SongManager::Init_SongManager());
    ASSERT_TRUE(world->RunUntil([&] { return startUp.IsDone(); }, 50, run_core_test::kDt));
    Scoreboard::Init();
    scoreBus = std::make_shared<testing_support::BusRecorder>(
        0x5C0A,
        std::vector<std::string>{"ScoreStatus1", "ScoreStatus2", "ScoreStatus3",
                                 "OnGameComboUpdate", "OnGameScoreUpdate", "OnGameInCoinUpdate",
                                 "OnGameComboBreak", "GameFaild"},
        [this](std::string line) { log.Add(std::move(line)); });
    MVC::Entrance::Gate::Instance().RegisterMediator(scoreBus);
  }
  void TearDown() override {
    engine::App().assetsRoot = committedRoot;
    PointTest::TearDown();
  }

  // A throw-away pack: the catalogue, the rules' prompt levels, the finish-line table with the
  // plain run-out, and the shipped point templates the test's point types use.
  void UsePack() {
    committedRoot = engine::App().assetsRoot;
    const std::filesystem::path pack = dataDir / "pack";
    std::filesystem::create_directories(pack / "Resources" / "Points");
    for (const char* name : {"Point_Note", "Point_Obstacle", "Point_JumpPad"})
      std::filesystem::copy_file(std::filesystem::path(committedRoot) / "Resources" / "Points" /
                                     (std::string(name) + ".prefab"),
                                 pack / "Resources" / "Points" / (std::string(name) + ".prefab"));
    testing_support::UseContentPack(pack);
    auto write = [this](const std::string& rel, const json& text) { Write(rel, text); };
    json rows = json::array();
    for (const char* name : {kLevelSong, "Second Song", "Third Song"})
      rows.push_back({{"disName", name}, {"needUnlock", false}});
    write("Setting/SongItemGroup.asset",
          {{"type", "SongItemGroup"},
           {"MaxLevel", 4},
           {"defaultSetting", {{"cupNode", {0.25, 0.5, 1.0}}, {"softMax", 0.9}}},
           {"comboMultiple", {{{"value", 4}, {"Multiple", 3}}, {{"value", 2}, {"Multiple", 2}}}},
           {"accuracyMultiple_01", 1.1},
           {"accuracyMultiple_02", 1.2},
           {"accuracyMultiple_03", 1.5},
           {"songItem", rows}});
    write("Setting/TrackListSetting.asset",
          {{"type", "TrackListSetting"},
           {"trackLists",
            {{{"LocalizationKey", "en"},
              {"songNames", {kLevelSong, "Second Song", "Third Song"}},
              {"shopSongNames", json::array()}}}}});
    write("Setting/GameSetting_V11.asset",
          {{"type", "GameSetting_V11"}, {"activeMusicShopLevel", {2}}, {"activeCarLevel", {3}}});
    write(
        "FinishLines/FinishlineManager.prefab",
        {{"name", "FinishlineManager"},
         {"components",
          {{{"type", "FinishlineManager"},
            {"finishlineList", {{{"key", "Common"}, {"itemPrefab", "FinishLines/FL_Common"}}}}}}}});
    write("FinishLines/FL_Common.prefab",
          {{"name", "FL_Common"},
           {"components", {{{"type", "Finishline_V11"}, {"finishlineAddTime", 4000}}}}});
  }

  // Writes a resource of the test's pack.
  void Write(const std::string& rel, const json& text) {
    testing_support::WriteResource(dataDir / "pack", rel, text.dump());
  }

  void LoadSaves() {
    GameTools::StartToolCoroutine(HSave::Load());
    ASSERT_TRUE(
        world->RunUntil([] { return HSave::sCarInfo() != nullptr; }, 20, run_core_test::kDt));
  }

  // The manager from the pack's template; it takes over the run core's finish-line link.
  FinishlineManager* InstallFinishlines(const std::string& path = "FinishLines/FinishlineManager") {
    auto* prefab = engine::Resources::Load<engine::GameObject>(path);
    engine::GameObject* made = prefab ? engine::Instantiate(prefab) : nullptr;
    return made ? made->GetComponent<FinishlineManager>() : nullptr;
  }

  // The catalogue's row of that name with a chart of these rows, `seconds` of audio and a road
  // over them.
  std::shared_ptr<SongItem> CatalogueSong(const std::string& name,
                                          const std::vector<std::string>& rows, int seconds) {
    std::shared_ptr<SongItem> row = SongManager::GetSongItem(name);
    EXPECT_NE(row, nullptr) << name;
    std::shared_ptr<SongItem> made = MakeSong(name, Chart(rows), seconds);
    row->textAsset = made->textAsset;
    row->audioClip = made->audioClip;
    row->mapAsset = made->mapAsset;
    row->trackCounts = made->trackCounts;
    return row;
  }

  // The saved JSON of a record's file.
  static json SavedFile(const std::string& path) {
    std::ifstream in(path);
    return json::parse(in, nullptr, false);
  }

  std::string committedRoot;
  std::shared_ptr<testing_support::BusRecorder> scoreBus;
};

}  // namespace scoring_test
