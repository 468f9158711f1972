#pragma once
// A run core (with the run core tests' stand-ins for the other parts), a content pack of the
// test's own with road templates, and a map setting table of test rows.
// Frames of 0.125 s on the virtual clock.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "../core/run_core_fixture.h"
#include "engine/app/app_state.h"
#include "engine/assets/text_asset.h"
#include "engine/core/log.h"
#include "engine/scene/game_object.h"
#include "run/core/game_core.h"
#include "run/core/game_setting.h"
#include "run/core/point.h"
#include "run/map/map_core.h"
#include "run/map/road_base.h"
#include "support/content_pack.h"

namespace map_test {

using run_core_test::Lines;

// A road that counts what the map asks of it.
class CountingRoad : public RoadBase {
  ENGINE_OBJECT(CountingRoad, RoadBase)

 public:
  void Preload(const std::string& path) override {
    preloads.push_back(path);
    RoadBase::Preload(path);
  }
  void UpdateRoad(int preTime, int endTime) override { updates.push_back({preTime, endTime}); }
  void ClearRoad() override {
    ++clears;
    RoadBase::ClearRoad();
  }

  std::vector<std::string> preloads;
  std::vector<std::pair<int, int>> updates;
  int clears = 0;
};

class MapTest : public run_core_test::RunCoreTest {
 protected:
  static constexpr int kMapPreTime = 4000;
  // A chart of headers only: no speed changes, so z = 10 x seconds.
  static constexpr const char* kNoPoints =
      "line,FixedPoint,StartTime,EndTime,itemKey,eventKey,pointType,boomEventKey\nheader\n";

  // MapIDs of the test table; unit length 0 (no start lead) unless said otherwise.
  static constexpr int kPlain = 1;
  static constexpr int kFixed = 2;  // 1500 ms, whatever the end time
  static constexpr int kLead = 3;   // unit length 10
  static constexpr int kDynamic = 4;
  static constexpr int kBare = 5;     // template without a road
  static constexpr int kMissing = 6;  // no template at its path
  static constexpr int kCounting = 7;

  static constexpr const char* kSettingTable =
      "MapID,name,color,variableLength,length,unitlength,prefab\n"
      "1,Plain,\"(1,1,1,1)\",True,0,0,Map/Road/Plain\n"
      "2,Fixed,,False,1500,0,Map/Road/Plain\n"
      "3,Lead,,True,0,10,Map/Road/Plain\n"
      "4,Dynamic,,True,0,0,Map/Road/Dynamic\n"
      "5,Bare,,True,0,0,Map/Road/Bare\n"
      "6,Missing,,True,0,0,Map/Road/Nope\n"
      "7,Counting,,True,0,0,Map/Road/Counting\n";

  void SetUp() override {
    RunCoreTest::SetUp();
    UsePack();
    Write("Map/Road/Plain.prefab", R"({"name": "Plain", "components": [{"type": "RoadBase"}]})");
    Write("Map/Road/Dynamic.prefab",
          R"({"name": "Dynamic", "components": [{"type": "RoadBase", "dynamicHeight": true}]})");
    Write("Map/Road/Bare.prefab", R"({"name": "Bare"})");
    Write("Map/Road/Counting.prefab",
          R"({"name": "Counting", "components": [{"type": "CountingRoad"}]})");
    Write("Map/Finishline/FinishLine.prefab", R"({"name": "FinishLine"})");
    GameSetting::Instance()->MapPreTime = kMapPreTime;
    // The player rides on the road, so the fall test never fails the run.
    player.follow = [this] {
      const float t = core->GetTrackTime();
      return engine::Vector3(0, GameCore::TimeToYPos(t) + 1, GameCore::TimeToZpos(t));
    };
    MapCore::_LoadMapSetting(kSettingTable);
  }

  void UsePack() {
    pack_ = dataDir / "pack";
    testing_support::UseContentPack(pack_);
  }
  void Write(const std::string& resource, const std::string& text) {
    testing_support::WriteResource(pack_, resource, text);
  }

  // A song of `seconds` with the map rows as its map asset.
  std::shared_ptr<SongItem> SongWithMap(const std::string& name, const Lines& rows,
                                        int seconds = 20) {
    auto row = MakeSong(name, kNoPoints, seconds);
    GiveMap(*row, rows);
    return row;
  }

  // "MapID:start-end" of every segment with a live road, in map order.
  static Lines Live() {
    Lines out;
    if (!MapCore::mapItems()) return out;
    for (const MapItemPtr& item : *MapCore::mapItems())
      if (item->roadInstance)
        out.push_back(std::to_string(item->MapID) + ":" + std::to_string(item->startTime) + "-" +
                      std::to_string(item->endTime));
    return out;
  }
  static MapItem& Segment(size_t index) { return *MapCore::mapItems()->at(index); }

  // Error messages of the engine log that contain `text`.
  int Errors(const std::string& text) const {
    int n = 0;
    for (const std::string& m : engineLog().Messages(engine::LogType::Error))
      if (m.find(text) != std::string::npos) ++n;
    return n;
  }
  engine::LogCapture& engineLog() const { return *testing_support::EngineTest::log; }

  std::filesystem::path pack_;
};

}  // namespace map_test
