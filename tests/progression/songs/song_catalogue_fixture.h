/*
 * Gives song tests a catalogue they write themselves and short ways to read what the start-up made
 * of it. A test writes its assets with Catalogue, Tracks, TrackLists or Bosses, then calls Start,
 * which loads the saves, turns on tracking and the bus probe and runs the start-up coroutine. The
 * assets must be written before that call, since the start-up reads them. Afterwards Levels,
 * Events and Errors turn the results into plain name lists that can be compared in one line.
 */
#pragma once
#include <gtest/gtest.h>

#include <any>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/app/app_state.h"
#include "engine/app/player_prefs.h"
#include "engine/assets/resources.h"
#include "engine/scene/game_object.h"
#include "framework/bus/gate.h"
#include "framework/bus/msg_manager.h"
#include "framework/data/h_save.h"
#include "framework/tasks/game_tools.h"
#include "progression/songs/song_item_group.h"
#include "progression/songs/song_manager.h"
#include "run/core/game_core.h"
#include "run/flow/h_game_manager.h"
#include "services/analytics/analytic_data_helper.h"
#include "support/analytics_probe.h"
#include "support/content_pack_test.h"
#include "support/engine_fixture.h"
#include "ui/framework/ui_manager.h"

namespace songs_test {

using json = nlohmann::ordered_json;
using Names = std::vector<std::string>;
// One eighth of a second is exact in binary, so adding up many frames brings no rounding error.
inline constexpr double kDt = 0.125;

// Records the catalogue's notifications as "name" or "name:song".
class BusProbe : public MVC::Entrance::ViewMediator {
 public:
  BusProbe() : ViewMediator(0x50C0) {}
  std::vector<uint32_t> ListReferNotification() override {
    return {MsgManager::GetMsg("OnUnlockSong_Type1"), MsgManager::GetMsg("UpdateSongList"),
            MsgManager::GetMsg("OnCoinUpdate")};
  }
  void HandleNotification(uint32_t id) override { seen.push_back(Name(id)); }
  void HandleNotification(const std::shared_ptr<MVC::Interfaces::INotification>& n) override {
    std::string line = Name(n->NotifyId());
    const auto& parameter = n->Parameter();
    // The pointer form of any_cast gives null for another type instead of throwing. A notification
    // that carries something else, or several values, is therefore recorded by its name alone.
    if (parameter && parameter->size() == 1)
      if (auto* song = std::any_cast<SongManager::SongItemPtr>(&parameter->front()))
        line += ":" + (*song)->disName;
    seen.push_back(line);
  }
  static std::string Name(uint32_t id) {
    // The message table maps names to ids, so finding a name means searching it. An id that is not
    // in the table becomes a question mark.
    for (const auto& [name, known] : MsgManager::msgDic())
      if (known == id) return name;
    return "?";
  }
  Names seen;
};

// A song row as the catalogue asset writes it; `extra` overrides the defaults.
inline json Row(const std::string& name, json extra = json::object()) {
  json row = {{"disName", name}};
  // Assigning by key replaces a default or adds a new field. Row("A", {{"Vol", "first"}}) gives a
  // row with disName A and Vol first.
  for (auto it = extra.begin(); it != extra.end(); ++it) row[it.key()] = it.value();
  return row;
}

// A world with a throw-away content pack for the catalogue's three assets, loaded saves and
// analytics on.
class SongCatalogueTest : public testing_support::ContentPackTest {
 protected:
  void Frames(int n = 1) { Step(n, kDt); }
  void Catalogue(int maxLevel, const json& rows) {
    Write("Setting/SongItemGroup.asset", json{{"type", "SongItemGroup"},
                                              {"MaxLevel", maxLevel},
                                              {"defaultSetting", {{"cupNode", {0.3, 0.6, 0.9}}}},
                                              {"songItem", rows}}
                                             .dump());
  }
  // One track list per language code.
  void TrackLists(const json& trackLists, float startIndex = 7) {
    Write("Setting/TrackListSetting.asset",
          json{{"type", "TrackListSetting"}, {"trackLists", trackLists}, {"StartIndex", startIndex}}
              .dump());
  }
  // Writes a single English list, which also serves other languages because the start-up falls
  // back to English.
  void Tracks(const Names& plain, const Names& shop = {}) {
    TrackLists(
        json::array({{{"LocalizationKey", "en"}, {"songNames", plain}, {"shopSongNames", shop}}}));
  }
  // Boss items: (level, song name).
  void Bosses(const std::vector<std::pair<int, std::string>>& items) {
    json list = json::array();
    for (const auto& [level, name] : items) list.push_back({{"level", level}, {"name", name}});
    Write("Setting/GameSetting_V11.asset",
          json{{"type", "GameSetting_V11"}, {"bossLevelSong", list}}.dump());
  }

  void LoadSaves() {
    GameTools::StartToolCoroutine(HSave::Load());
    ASSERT_TRUE(world->RunUntil([] { return HSave::sCarInfo() != nullptr; }, 20, kDt));
  }
  void TrackingOn() { testing_support::StartTrackingFront(); }
  void ListenToBus() {
    probe = std::make_shared<BusProbe>();
    MVC::Entrance::Gate::Instance().RegisterMediator(probe);
  }
  // Saves, analytics, the bus probe, then the catalogue's start-up run to its end.
  void Start() {
    // Tracking and the probe are switched on before the start-up, so the errors and notifications
    // it sends are recorded too.
    LoadSaves();
    TrackingOn();
    ListenToBus();
    RunStartUp();
  }
  void RunStartUp() {
    // Can be called without Start when a test needs neither saves nor records, for example after
    // restarting the world for another case.
    engine::Coroutine startUp = GameTools::StartToolCoroutine(SongManager::Init_SongManager());
    ASSERT_TRUE(world->RunUntil([&] { return startUp.IsDone(); }, 50, kDt));
  }

  // Level 1.. of the table, "-" for a level without a song.
  static Names Levels(int maxLevel) {
    Names out;
    for (int level = 1; level <= maxLevel; ++level) {
      SongManager::SongItemPtr song = SongManager::GetSongItemByLevel(level);
      // A level without a song keeps its place in the list, so entry 0 is always level 1.
      out.push_back(song ? song->disName : "-");
    }
    return out;
  }
  static SongManager::SongItemPtr Song(const std::string& name) {
    SongManager::SongItemPtr song = SongManager::GetSongItem(name);
    // A fatal assertion cannot be used in a function that returns a value, so an unknown name is
    // reported here and null is still returned.
    EXPECT_NE(song, nullptr) << name;
    return song;
  }
  // Names of the analytics records so far.
  static Names Events() {
    Names out;
    for (const testing_support::TrackedRecord& record : testing_support::TrackedEvents())
      out.push_back(record.name);
    return out;
  }
  // The analytics errors' messages.
  static Names Errors() {
    // An error is a tracked record named commonerror. Messages keep the order in which they were
    // sent, so tests can check the sequence as well.
    Names out;
    for (const testing_support::TrackedRecord& record : testing_support::TrackedEvents())
      if (record.name == "commonerror")
        out.push_back(record.properties["ErrorMessage"].get<std::string>());
    return out;
  }

  // Null until ListenToBus has run, so a test that calls only RunStartUp has no probe to read.
  std::shared_ptr<BusProbe> probe;
};

}  // namespace songs_test
