/*
 * Checks the formulas that turn song time into speed, distance along the road and height, and the
 * table of lanes across it. Chart rows pass through a `SpeedChangeReader` into the speed change
 * table that `GameCore` holds statically, and the static `GameCore` functions then read that
 * table. Distances add up stretch by stretch, each at its own speed, and with an empty table the
 * base speed holds throughout. Height comes from the road's angle and from the map's height table.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "run/core/game_core.h"
#include "run/core/game_setting.h"
#include "run/core/lane_table.h"
#include "run/core/speed_change_reader.h"
#include "run/map/map_core.h"
#include "support/engine_fixture.h"

namespace {

class SpeedModelTest : public testing_support::EngineTest {
 protected:
  // A speed of 10 and an angle of 45 keep the expected numbers plain: z is ten times the seconds
  // at base speed, and the road drops one unit for each unit forward.
  void SetUp() override {
    EngineTest::SetUp();
    GameSetting::Instance()->MoveSpeed = 10;
    GameSetting::Instance()->Angle = 45;
  }
  static Point Row(int ms, int type, std::string key) {
    Point p;
    p.StartTime = ms;
    p.pointType = type;
    p.boomEventKey = std::move(key);
    return p;
  }
  // Builds the table from rows as the chart read does.
  static void Build(const std::vector<Point>& rows) {
    // One reader takes the rows in order, as a slot's distance builds on the changes before it.
    SpeedChangeReader reader(GameCore::speedChange());
    for (const Point& row : rows) reader.Read(row, "chart");
  }
};

TEST_F(SpeedModelTest, EmptyTableRunsAtTheBaseSpeedAlsoBeforeTheStart) {
  GameCore::speedChange().Reset();
  // The negative times matter because song time runs below zero during the start delay: -5 s gives
  // z -50.
  for (float t : {-5.0f, -0.5f, 0.0f, 2.5f, 100.0f}) {
    EXPECT_FLOAT_EQ(GameCore::TimeToZpos(t), 10 * t) << t;
    EXPECT_FLOAT_EQ(GameCore::GetMoveSpeed(t), 10) << t;
  }
}

TEST_F(SpeedModelTest, ChangesFromTheChartGiveSlotsAndDistances) {
  // Two of the four rows make a change. Type 1 without a key and a bare "CS_" make none, "CS_2"
  // doubles the base speed, and type -2 without a key goes back to it.
  Build({Row(500, 1, ""), Row(1000, 1, "CS_2"), Row(2000, 2, "CS_"), Row(3000, -2, "")});
  const auto& slots = GameCore::speedChange().slots();
  ASSERT_EQ(GameCore::speedChange().used(), 2);
  // In a slot `t1` is the time in seconds, `t2` the speed from then on and `t3` the distance
  // reached by then: 1 s x 10 = 10 for the first, 10 + 2 s x 20 = 50 for the second.
  EXPECT_FLOAT_EQ(slots[0].t1, 1);
  EXPECT_FLOAT_EQ(slots[0].t2, 20);
  EXPECT_FLOAT_EQ(slots[0].t3, 10);
  EXPECT_FLOAT_EQ(slots[1].t1, 3);
  EXPECT_FLOAT_EQ(slots[1].t2, 10);
  EXPECT_FLOAT_EQ(slots[1].t3, 50);
  EXPECT_EQ(slots[2].t1, SpeedChangeTable::kFree);

  // A time exactly at a change still belongs to the stretch before it.
  struct Case {
    float t, z, speed;
  };
  // At 1.5 s the distance is 10 + 0.5 x 20 = 20. At 3 s it is 50 and the speed is still 20; at 4 s
  // the last stretch has added 1 x 10.
  for (Case c :
       {Case{-1, -10, 10}, {0.5f, 5, 10}, {1, 10, 10}, {1.5f, 20, 20}, {3, 50, 20}, {4, 60, 10}}) {
    EXPECT_FLOAT_EQ(GameCore::TimeToZpos(c.t), c.z) << c.t;
    EXPECT_FLOAT_EQ(GameCore::GetMoveSpeed(c.t), c.speed) << c.t;
  }
  // Height at 45 degrees on a flat map is minus the distance.
  EXPECT_NEAR(GameCore::TimeToYPos(4), -60, 1e-4);
}

TEST_F(SpeedModelTest, SpeedKeysThatAreNoNumberKeepTheBaseSpeed) {
  // "CS_fast" still takes a slot, at the base speed, whereas "!CS_3" takes none because the prefix
  // does not stand at its start.
  Build({Row(1000, 3, "CS_fast"), Row(2000, -2, "CS_0.5"), Row(4000, 5, "!CS_3")});
  ASSERT_EQ(GameCore::speedChange().used(), 2);
  EXPECT_FLOAT_EQ(GameCore::speedChange().slots()[0].t2, 10);
  EXPECT_FLOAT_EQ(GameCore::speedChange().slots()[1].t2, 5);  // "CS_" wins over the row type
  // 2 s at 10 up to the second change, then 2 s at half speed: 30.
  EXPECT_FLOAT_EQ(GameCore::TimeToZpos(4), 20 + 5 * 2);
}

TEST_F(SpeedModelTest, AnEleventhChangeIsLeftOutAndLogged) {
  std::vector<Point> rows;
  // Change i sets i times the base speed, so the tenth gives 100 and the eleventh would give 110,
  // which tells the two apart at 12 s.
  for (int i = 1; i <= 11; ++i) rows.push_back(Row(i * 1000, -2, "CS_" + std::to_string(i)));
  Build(rows);
  EXPECT_EQ(GameCore::speedChange().used(), SpeedChangeTable::kSlotCount);
  EXPECT_TRUE(log->Contains(engine::LogType::Error, "the change at 11000 ms is left out"));
  // The tenth change still runs on past the eleventh's time.
  EXPECT_FLOAT_EQ(GameCore::GetMoveSpeed(12), 100);
}

TEST_F(SpeedModelTest, BaseSpeedCallbackDrivesTheChangesAndTheEmptyTable) {
  GameCore::BaseSpeedCallback() =
      H_ActionR<float, float>([](float t) { return t < 2 ? 10.0f : 30.0f; });
  GameCore::speedChange().Reset();
  // Without changes the speed at the asked time is applied to the whole time, 30 x 3 = 90, and not
  // summed over the two stretches.
  EXPECT_FLOAT_EQ(GameCore::TimeToZpos(3), 90);
  // With a change at 2 s the callback is asked for that moment and gives 30, so the distance is 2
  // s x 10 plus 1 s x 30.
  Build({Row(2000, -2, "")});
  EXPECT_FLOAT_EQ(GameCore::speedChange().slots()[0].t2, 30);
  EXPECT_FLOAT_EQ(GameCore::TimeToZpos(3), 20 + 30);
}

TEST_F(SpeedModelTest, RoadHeightAddsTheMapsHeightTable) {
  // A step of 2 where the song reaches 10 s: z 100 at the default speed.
  MapCore::_LoadMapSetting(
      "MapID,name,color,variableLength,length,unitlength,prefab\n"
      "1,Plain,,True,0,0,Map/Road/Road_Plain\n");
  MapCore::_LoadMap("MapID,startTime,endTime,yChange\n1,0,10000,0\n1,10000,20000,2");
  // At angle 0 the slope adds nothing, which leaves the map's own height: 0 at z 50 and 2 at z
  // 150.
  GameSetting::Instance()->Angle = 0;
  EXPECT_FLOAT_EQ(GameCore::ZToYPos(50), 0);
  EXPECT_FLOAT_EQ(GameCore::ZToYPos(150), 2);
  GameSetting::Instance()->Angle = 45;
  EXPECT_NEAR(GameCore::ZToYPos(150), 2 - 150, 1e-3);
  // Loading a map again replaces the height table, so the step of 2 is gone and the slope remains.
  MapCore::_LoadMap("MapID,startTime,endTime,yChange\n1,0,20000,0");
  EXPECT_NEAR(GameCore::ZToYPos(150), -150, 1e-3);
}

TEST(LaneTableTest, LanesSpanTheSongAndSnapToTheNearest) {
  // The spacing is the span divided by the count less one: 2 / 2 = 1 here and 4 / 4 = 1 below.
  // Counts under 2 give just the two edges.
  EXPECT_EQ(LaneTable::Build(-1, 1, 3), (std::vector<float>{-1, 0, 1}));
  EXPECT_EQ(LaneTable::Build(-2, 2, 5), (std::vector<float>{-2, -1, 0, 1, 2}));
  for (int counts : {1, 0, -3})
    EXPECT_EQ(LaneTable::Build(-1.5f, 1.5f, counts), (std::vector<float>{-1.5f, 1.5f})) << counts;

  const std::vector<float> lanes{-1, 0, 1};
  struct Case {
    float x, lane;
  };
  // A point halfway between two lanes goes to the higher one, so 0.5 gives 1 and -0.5 gives 0.
  // Points beyond the edges snap to the outer lane.
  for (Case c : {Case{0.5f, 1},
                 {-0.5f, 0},
                 {0.4f, 0},
                 {-0.6f, -1},
                 {1, 1},
                 {7, 1},
                 {-1, -1},
                 {-7, -1},
                 {0, 0}})
    EXPECT_FLOAT_EQ(LaneTable::Nearest(lanes, c.x), c.lane) << c.x;
  // With no lanes at all the result is 0, whatever the position.
  EXPECT_FLOAT_EQ(LaneTable::Nearest({}, 0.3f), 0);
}

}  // namespace
