#pragma once
// The run core of run_core_fixture.h with the current version's rules beside it, started as
// the game flow starts them (the save records loaded first).
#include <gtest/gtest.h>

#include <string>

#include "framework/data/h_save.h"
#include "framework/tasks/game_tools.h"
#include "run/core/run_core_fixture.h"
#include "run/v11/game_core_v11.h"
#include "run/v11/game_setting_v11.h"

namespace run_v11_test {

class RulesTest : public run_core_test::RunCoreTest {
 protected:
  void SetUp() override {
    RunCoreTest::SetUp();
    GameTools::StartToolCoroutine(HSave::Load());
    ASSERT_TRUE(
        world->RunUntil([] { return HSave::sCarInfo() != nullptr; }, 20, run_core_test::kDt));
    rules = core->gameObject()->AddComponent<GameCore_V11>();
    engine::Coroutine start = GameTools::StartToolCoroutine(rules->Init_GameCoreV11());
    ASSERT_TRUE(world->RunUntil([&] { return start.IsDone(); }, 50, run_core_test::kDt));
    ASSERT_EQ(GameCore_V11::Instance(), rules);
  }

  // A chart of the fixture's song: two header lines, then `rows`.
  void UseChart(const std::string& rows) {
    song = MakeSong("Test Song", std::string(kHeader) + rows, 20);
  }
  static constexpr const char* kHeader =
      "line,FixedPoint,StartTime,EndTime,itemKey,eventKey,pointType,boomEventKey\nheader\n";

  GameCore_V11* rules = nullptr;
};

}  // namespace run_v11_test
