#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "player_run_fixture.h"
#include "run/core/point_instance.h"
#include "run/player/move_player_ai.h"

namespace player_test {
namespace {

// The start piece, then plain tiles a second each to `untilMs`.
std::vector<std::string> PlainRoad(int untilMs) {
  std::vector<std::string> road = {"3,0,1000,0"};
  for (int s = 1000; s < untilMs; s += 1000)
    road.push_back("4," + std::to_string(s) + "," + std::to_string(s + 1000) + ",0");
  return road;
}

class AutoPlayTest : public PlayerRunTest, public testing::WithParamInterface<double> {};
using AutoPlayerTest = PlayerRunTest;

// Of a group of scored points less than 100 ms apart the auto-player aims at the one nearest the
// player; with no scored point ahead it leaves the player where it is.
TEST_F(AutoPlayerTest, AimsAtTheNearestScoredPointOfTheNextGroup) {
  GameSetting::Instance()->AutoMove = true;
  // x = -1 + 2 × line / 512: a coin (no score) at 0.5 first, then notes at -1 and 0.5 within
  // 100 ms, then a note at -1 just outside the group.
  const std::vector<std::string> chart = {"384,,1900,0,,,2,", "0,,2000,0,,,1,", "384,,2060,0,,,1,",
                                          "0,,2200,0,,,1,"};
  song = SongOf(PlainRoad(8000), chart, 6);
  PrepareAndStart();
  PlayTo(1000);
  EXPECT_FLOAT_EQ(MovePlayerAI::state().currentX, 0.5f);
  EXPECT_EQ(MovePlayerAI::state().currentPoints.size(), 2u);
  PlayTo(2000);
  EXPECT_NEAR(mover->transform()->position().x, 0.5f, 0.1f);
  PlayTo(3000);
  const float x = mover->transform()->position().x;
  EXPECT_TRUE(MovePlayerAI::state().currentPoints.empty());
  PlayTo(5000);
  EXPECT_FLOAT_EQ(mover->transform()->position().x, x);
  EXPECT_EQ(core->playState(), PlayState::ePlaying);
}

// The sideways speed is chosen so the player is in the target's lane about 0.1 s before it
// reaches the target, and so collects it.
TEST_F(AutoPlayerTest, ReachesTheTargetsLaneATenthOfASecondBeforeTheTarget) {
  GameSetting::Instance()->AutoMove = true;
  const std::vector<std::string> chart = {"0,,2000,0,,,1,", "512,,2500,0,,,1,"};
  song = SongOf(PlainRoad(6000), chart, 4);
  PrepareAndStart();
  PlayTo(2050);
  EXPECT_NEAR(mover->transform()->position().x, -1, MovePlayerAI::kCloseEnough);
  PlayTo(2420);  // the target at 1 is 80 ms ahead
  EXPECT_NEAR(mover->transform()->position().x, 1, MovePlayerAI::kCloseEnough);
}

// The shipped demo song played by the auto-player from the run's first moment to its end: every
// row is placed once and fires once (a damage point fires only when hit), whatever the frame
// step, and the run finishes rather than failing.
TEST_P(AutoPlayTest, TheDemoSongFiresEveryPointOnceToItsEnd) {
  const double dt = GetParam();
  GameSetting::Instance()->AutoMove = true;
  std::shared_ptr<SongItem> demo = DemoSong();
  ASSERT_NE(demo, nullptr);
  Prepare(demo);
  ASSERT_FALSE(core->points.empty());
  // Every placed point seen, with the row it was placed for.
  std::map<std::shared_ptr<PointInstance>, size_t> seen;
  auto look = [&] {
    for (const auto& point : scheduler->pointInstanceList())
      if (point->SourcePoint && !seen.contains(point))
        seen[point] = static_cast<size_t>(point->SourcePoint - core->points.data());
  };
  look();
  core->GameStart(demo);
  ASSERT_TRUE(world->RunUntil([&] { return core->playState() == PlayState::ePlaying; }, 50, kDt));
  EXPECT_LE(SongMs(), -4900);
  int frames = 0;
  while (core->playState() == PlayState::ePlaying && frames++ < 100000) {
    Step(1, dt);
    look();
  }
  EXPECT_EQ(core->playState(), PlayState::eFinish);
  EXPECT_EQ(Records("game_dead"), Lines{});

  std::vector<int> placed(core->points.size()), fired(core->points.size());
  for (const auto& [point, row] : seen) {
    ++placed[row];
    if (point->boomed) ++fired[row];
  }
  const PointSetting* types = PointSetting::Instance();
  for (size_t i = 0; i < core->points.size(); ++i) {
    const Point& row = core->points[i];
    SCOPED_TRACE("row at " + std::to_string(row.StartTime) + " ms, type " +
                 std::to_string(row.pointType));
    const PointSettingItem* item = const_cast<PointSetting*>(types)->GetItem(row.pointType);
    if (!item || item->prefab.empty()) {
      EXPECT_EQ(placed[i], 0);  // the speed-change row has no object
      continue;
    }
    EXPECT_EQ(placed[i], 1);
    if (item->damge > 0)
      EXPECT_LE(fired[i], 1);
    else
      EXPECT_EQ(fired[i], 1);
  }
}

INSTANTIATE_TEST_SUITE_P(FrameSteps, AutoPlayTest, testing::Values(1.0 / 30, 0.1, 0.5),
                         [](const testing::TestParamInfo<double>& info) {
                           return std::to_string(static_cast<int>(info.param * 1000)) + "ms";
                         });

}  // namespace
}  // namespace player_test
