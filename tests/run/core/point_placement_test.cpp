#include <gtest/gtest.h>

#include "engine/physics/box_collider.h"
#include "engine/scene/layer_mask.h"
#include "point_fixture.h"
#include "run/map/map_core.h"
#include "run/map/road_base.h"

namespace run_core_test {
namespace {

using PointPlacementTest = PointTest;

TEST_F(PointPlacementTest, PreparingPlacesTheRowsBeforeTheWindowEndOnly) {
  PrepareChart({"256,,500,0,,,1,", "256,,2999,0,,,1,", "256,,3000,0,,,1,", "256,,5000,0,,,1,"});
  EXPECT_NE(Row(0).instance, nullptr);
  EXPECT_NE(Row(1).instance, nullptr);
  EXPECT_EQ(Row(2).instance, nullptr);
  EXPECT_EQ(Row(3).instance, nullptr);
  EXPECT_EQ(scheduler->pointInstanceList().size(), 2u);
}

TEST_F(PointPlacementTest, RowsEnterAsTheSongClockMovesAndOnlyOnce) {
  StartChart({"256,,2500,0,,,2,", "256,,4000,0,,,2,", "256,,6000,0,,,2,"});
  PointInstance* first = Row(0).instance;
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(Row(1).instance, nullptr);
  PlayTo(999);
  EXPECT_EQ(Row(1).instance, nullptr);
  PlayTo(1001);
  ASSERT_NE(Row(1).instance, nullptr);
  EXPECT_EQ(Row(2).instance, nullptr);
  // The restart of the row index at the start did not place the first row twice.
  EXPECT_EQ(Row(0).instance, first);
  EXPECT_EQ(scheduler->pointInstanceList().size(), 2u);
}

TEST_F(PointPlacementTest, PointsSitOnTheirLaneAtTheirDistanceAboveTheRoad) {
  struct Case {
    int line;
    float x;
  };
  const Case cases[] = {{0, -1}, {128, -0.5f}, {256, 0}, {512, 1}, {700, 1}, {-40, -1}};
  std::vector<std::string> rows;
  for (const Case& c : cases) rows.push_back(std::to_string(c.line) + ",,1000,0,,,2,");
  PrepareChart(rows);
  for (size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(cases[i].line);
    PointInstance* point = Row(i).instance;
    ASSERT_NE(point, nullptr);
    const engine::Vector3 at = point->transform->position();
    EXPECT_NEAR(at.x, cases[i].x, 1e-4);
    EXPECT_NEAR(at.z, 10, 1e-4);          // 10 units per second
    EXPECT_NEAR(at.y, -10 + 0.5f, 1e-4);  // 45 degrees down, plus the point offset
    EXPECT_TRUE(point->InRoad);
    EXPECT_EQ(point->transform->parent()->gameObject()->name(), PointScheduler::kPointParentName);
    EXPECT_EQ(point->transform->parent()->parent(), core->transform());
    EXPECT_EQ(point->transform->gameObject()->layer(), engine::LayerMask::NameToLayer("Point"));
    EXPECT_TRUE(point->transform->gameObject()->activeSelf());
    EXPECT_EQ(point->SourcePoint, &Row(i));
    EXPECT_EQ(PlayerManager::Instance()->allShowPoint.at(point->instanceID), point);
  }
}

TEST_F(PointPlacementTest, TheRecordCarriesTheTypeTimesAndDamageFlag) {
  GameSetting::Instance()->PointBoomTimeOffset = 100;
  PointSetting::Instance()->GetItem(kObstacle)->BoomTimeOffset = 50;
  PrepareChart({"256,,1000,0,,,3,", "256,,2000,0,,,2,"});
  PointInstance* obstacle = Row(0).instance;
  PointInstance* coin = Row(1).instance;
  ASSERT_NE(obstacle, nullptr);
  ASSERT_NE(coin, nullptr);
  EXPECT_EQ(obstacle->targetPlayTime, 1150);
  EXPECT_EQ(coin->targetPlayTime, 2100);
  EXPECT_TRUE(obstacle->damgePoint);
  EXPECT_FALSE(coin->damgePoint);
  EXPECT_EQ(obstacle->transform->gameObject()->tag(), "DamgePoint");
  // Built at song start 0: how far each row already is inside the 3 s window.
  EXPECT_NEAR(obstacle->timer, 2.0f, 1e-5);
  EXPECT_NEAR(coin->timer, 1.0f, 1e-5);
  EXPECT_EQ(obstacle->JumpIndex, -1);
}

TEST_F(PointPlacementTest, AChartEventIsRaisedWhenItsRowIsBuilt) {
  PrepareChart({"256,,1000,0,,ShowBoss,2,", "256,,5000,0,,Later,2,"});
  const Lines globals = LogOf("global:");
  EXPECT_EQ(globals, (Lines{"global:ShowBoss"}));
}

TEST_F(PointPlacementTest, ScorePointsInsideAJumpRideItsArcWhenOnItsLine) {
  // Force 3 on a 45 degree road under gravity 10: 800 ms in the air.
  PrepareChart({"256,,1000,0,,,4,CallJump_0_3_0", "275,,1200,0,,,1,", "281,,1200,0,,,1,",
                "256,,1800,0,,,2,", "281,,2000,0,,,4,!CallJump_0_3_0", "320,,2200,0,,,2,"});
  ASSERT_EQ(PointInstance::jumpPoints().size(), 2u);
  const JumpPointParam& jump = PointInstance::jumpPoints()[0];
  EXPECT_NEAR(jump.jumpTime, 800, 1);
  EXPECT_NEAR(jump.sourceY, -10 + 0.5f, 1e-4);
  EXPECT_EQ(Row(0).instance->JumpIndex, 0);

  // 19 apart: on the arc, 0.2 s after the take-off: 0.6 - 0.2 = 0.4 up.
  PointInstance* near = Row(1).instance;
  EXPECT_FALSE(near->InRoad);
  EXPECT_NEAR(near->transform->position().y, -9.5f + 0.4f - 0.85f, 1e-4);
  // 25 apart: stays on the road.
  PointInstance* far = Row(2).instance;
  EXPECT_TRUE(far->InRoad);
  EXPECT_NEAR(far->transform->position().y, -12 + 0.5f, 1e-4);
  // 800 ms after the take-off the jump is over.
  EXPECT_TRUE(Row(3).instance->InRoad);
  // A jump raised also when missed takes points of any line.
  EXPECT_FALSE(Row(5).instance->InRoad);
}

TEST_F(PointPlacementTest, GuideArrowsCoverTheFirstSevenScorePointsOfLevelOne) {
  auto* arrow = engine::GameObject::New("Arrow");
  PointSetting::Instance()->ArrowObject = arrow;
  struct Case {
    int level;
    size_t arrows;
  };
  for (const Case c : {Case{1, 7}, Case{2, 0}}) {
    SCOPED_TRACE(c.level);
    HGameManager::set_currentLevel(c.level);
    std::vector<std::string> rows;
    for (int i = 0; i < 9; ++i)
      rows.push_back(std::string("256,,") + std::to_string(100 + i * 100) + ",0,,,1,");
    rows.push_back("256,,1500,0,,,2,");  // pays no score: never an arrow
    PrepareChart(rows);
    size_t withArrow = 0;
    for (size_t i = 0; i < core->points.size(); ++i) {
      PointInstance* point = Row(i).instance;
      ASSERT_NE(point, nullptr);
      if (!point->ArrowObject) continue;
      ++withArrow;
      EXPECT_LT(i, 7u);
      EXPECT_EQ(point->ArrowObject->transform()->parent(), point->transform.get());
      EXPECT_NEAR(point->ArrowObject->transform()->localPosition().y, 1.3f, 1e-5);
    }
    EXPECT_EQ(withArrow, c.arrows);
    core->Clear();
  }
}

TEST_F(PointPlacementTest, ATypeWithoutATemplatePlacesNothingAndABrokenOneIsLogged) {
  PrepareChart({"256,,500,0,,,9,", "256,,600,0,,,8,", "256,,700,0,,,77,", "256,,800,0,,,2,"});
  EXPECT_EQ(Row(0).instance, nullptr);
  EXPECT_EQ(Row(1).instance, nullptr);
  EXPECT_EQ(Row(2).instance, nullptr);
  EXPECT_NE(Row(3).instance, nullptr);
  EXPECT_TRUE(engineLog().Contains(engine::LogType::Error,
                                   "歌曲:Point Song 点类型:8 时间2400 生成点示例出错:"));
  EXPECT_EQ(scheduler->pointInstanceList().size(), 1u);
}

TEST_F(PointPlacementTest, DiscardedRowsAreNeverBuilt) {
  GameCore::OnPrePointReaded() += engine::Delegate<void(std::vector<Point>&)>(
      [](std::vector<Point>& rows) { rows[0].discard = true; });
  PrepareChart({"256,,500,0,,Skipped,2,", "256,,600,0,,,2,"});
  EXPECT_EQ(Row(0).instance, nullptr);
  EXPECT_NE(Row(1).instance, nullptr);
  EXPECT_TRUE(LogOf("global:Skipped").empty());
}

// A road that places the row at `taken` itself, through the scheduler, raised 2 units, and
// records what it is offered.
class SwingRoad : public RoadBase {
  ENGINE_OBJECT(SwingRoad, RoadBase)

 public:
  bool BuildPoint(Point& row, int time) override {
    offered.push_back({row.StartTime, time});
    if (row.StartTime != taken) return false;
    PointScheduler* scheduler = PointScheduler::Instance();
    PointScheduler::PointPtr point = scheduler->CreatPoint(row, time, false);
    point->transform->set_position(point->transform->position() + engine::Vector3(0, 2, 0));
    scheduler->OnBuild(*point, PointSetting::Instance()->GetItem(row.pointType));
    return true;
  }
  int taken = -1;
  std::vector<std::pair<int, int>> offered;  // (StartTime, build time)
};

TEST_F(PointPlacementTest, TheMapMayTakeARowOrHaveNoSegmentsYet) {
  // Two live segments over the chart; the first road that takes a row ends the offer.
  MapCore::_LoadMap(MapText({"1,0,550,0", "1,550,20000,0"}));
  std::vector<engine::Ref<SwingRoad>> roads;
  for (const MapItemPtr& item : *MapCore::mapItems()) {
    roads.emplace_back(engine::GameObject::New("Road")->AddComponent<SwingRoad>());
    item->roadInstance = roads.back().get();
  }
  roads[0]->taken = 600;  // outside its span: never asked for it
  roads[1]->taken = 600;
  // Songs without a map asset keep the map there is.
  auto prepareWithoutMap = [this](const std::vector<std::string>& rows) {
    song = MakeSong("Point Song", Chart(rows), 20);
    song->mapAsset = nullptr;
    Prepare(song);
  };
  prepareWithoutMap({"256,,500,0,,,2,", "256,,600,0,,Taken,2,"});
  // Each row is offered with how far it already is inside the window.
  EXPECT_EQ(roads[0]->offered, (std::vector<std::pair<int, int>>{{500, 2500}}));
  EXPECT_EQ(roads[1]->offered, (std::vector<std::pair<int, int>>{{600, 2400}}));
  PointInstance* own = Row(0).instance;
  PointInstance* roads_ = Row(1).instance;
  ASSERT_NE(own, nullptr);
  ASSERT_NE(roads_, nullptr);
  EXPECT_FLOAT_EQ(roads_->timer, 2.4f);
  EXPECT_FALSE(roads_->InRoad);
  EXPECT_NEAR(roads_->transform->position().y - own->transform->position().y,
              2 + GameCore::ZToYPos(GameCore::TimeToZpos(0.6f)) -
                  GameCore::ZToYPos(GameCore::TimeToZpos(0.5f)),
              1e-4);
  // The road built it: the row's own build steps (its event) did not run.
  EXPECT_TRUE(LogOf("global:Taken").empty());
  core->Clear();

  MapCore::mapItems().reset();  // no map loaded yet
  prepareWithoutMap({"256,,500,0,,,2,"});
  EXPECT_EQ(Row(0).instance, nullptr);
}

TEST_F(PointPlacementTest, PointsOnAMovingSurfaceFollowTheRoadBelow) {
  core->rayLength = 10;
  core->OpenRaycast = true;
  auto* ground = engine::GameObject::New("Ground");
  ground->AddComponent<engine::BoxCollider>()->set_size(engine::Vector3(10, 1, 100));
  ground->transform()->set_position(engine::Vector3(0, -30, 0));  // top at -29.5
  GameCore::OnPrePointReaded() += engine::Delegate<void(std::vector<Point>&)>(
      [](std::vector<Point>& rows) { rows[0].dynamicHeight = true; });
  song = MakeSong("Point Song", Chart({"256,,3000,0,,,2,", "256,,3000,0,,,2,"}), 20);
  GiveMap(*song, {});  // no road under the points, so no road's flag replaces theirs
  PrepareAndStart();
  PlayTo(1);
  PointInstance* moving = Row(0).instance;
  PointInstance* fixed = Row(1).instance;
  ASSERT_NE(moving, nullptr);
  EXPECT_NEAR(moving->transform->position().y, -29.5f + 0.5f, 1e-3);
  EXPECT_NEAR(fixed->transform->position().y, -30 + 0.5f, 1e-3);
  ground->transform()->set_position(engine::Vector3(0, -28, 0));
  Frames(2);
  EXPECT_NEAR(moving->transform->position().y, -27.5f + 0.5f, 1e-3);
}

}  // namespace
}  // namespace run_core_test
