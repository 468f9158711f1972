#pragma once
// A run core with the run core tests' stand-ins, a curved world and the road curve on one
// scene object. The charts have no speed changes, so z = 10 x song seconds.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../core/run_core_fixture.h"
#include "engine/platform/curved_world.h"
#include "engine/scene/game_object.h"
#include "run/curve/road_cw_controller.h"

namespace curve_test {

using run_core_test::Lines;

class CurveTest : public run_core_test::RunCoreTest {
 protected:
  void SetUp() override {
    RunCoreTest::SetUp();
    // The player rides on the road, so the fall test never fails the run.
    player.follow = [this] {
      const float t = core->GetTrackTime();
      return engine::Vector3(0, GameCore::TimeToYPos(t) + 1, GameCore::TimeToZpos(t));
    };
    engine::GameObject* go = engine::GameObject::New("CurvedWorld");
    go->SetActive(false);  // fields first, then wake
    kit = go->AddComponent<engine::CurvedWorld>();
    road = go->AddComponent<RoadCWController>();
    road->Open = true;
    go->SetActive(true);
  }

  // A chart row at `ms` with an event key (type 0: an event point).
  static Point Mark(int ms, std::string eventKey) {
    Point p;
    p.StartTime = ms;
    p.eventKey = std::move(eventKey);
    return p;
  }

  // A chart text of headers and (ms, event key) rows.
  static std::string Chart(const std::vector<std::pair<int, std::string>>& rows) {
    std::string text =
        "line,FixedPoint,StartTime,EndTime,itemKey,eventKey,pointType,boomEventKey\nheader\n";
    for (const auto& [ms, key] : rows)
      text += "256,," + std::to_string(ms) + ",0,," + key + ",0,\n";
    return text;
  }

  // Error messages of the engine log that contain `text`.
  int Errors(const std::string& text) const {
    int n = 0;
    for (const std::string& m : testing_support::EngineTest::log->Messages(engine::LogType::Error))
      if (m.find(text) != std::string::npos) ++n;
    return n;
  }

  engine::CurvedWorld* kit = nullptr;
  RoadCWController* road = nullptr;
};

}  // namespace curve_test
