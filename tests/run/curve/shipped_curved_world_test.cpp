/*
 * Brings the shipped Run/CurvedWorld prefab to life in a run core and checks the bend values that
 * reach its CurvedWorld component. Both tests instantiate the prefab first, because they find its
 * controllers through Instance(). One then raises the group name of each preset as a global event
 * and lets frames pass, while the other prepares the first song of the song table and reads the
 * bends at once.
 */
#include <gtest/gtest.h>

#include "../core/run_core_fixture.h"
#include "engine/assets/resources.h"
#include "engine/platform/curved_world.h"
#include "engine/scene/instantiate.h"
#include "framework/bus/h_global_event_core.h"
#include "progression/songs/song_item_group.h"
#include "run/curve/curve_world_controller.h"
#include "run/curve/road_cw_controller.h"

namespace curve_test {
namespace {

// The shipped curved world of the run scene wakes cleanly and every preset eases to its targets.
class ShippedCurvedWorldTest : public run_core_test::RunCoreTest {};

TEST_F(ShippedCurvedWorldTest, EveryPresetReachesItsTargetsAndTheRoadCurveIsOpen) {
  // Holds the player one unit above the road at the current track time, so a fall cannot end the
  // run while the presets ease.
  player.follow = [this] {
    const float t = core->GetTrackTime();
    return engine::Vector3(0, GameCore::TimeToYPos(t) + 1, GameCore::TimeToZpos(t));
  };
  auto* original = engine::Resources::Load<engine::GameObject>("Run/CurvedWorld");
  ASSERT_NE(original, nullptr);
  engine::Instantiate(original);
  CurveWorldController* presets = CurveWorldController::Instance();
  RoadCWController* road = RoadCWController::Instance();
  ASSERT_TRUE(presets && road);
  engine::CurvedWorld* kit = presets->curvedWorld.get();
  ASSERT_TRUE(kit);
  EXPECT_EQ(road->world_Controller.get(), kit);
  EXPECT_TRUE(road->Open);
  ASSERT_TRUE(presets->allCurveWorld.has_value());
  ASSERT_FALSE(presets->curveWorldGroups.empty());

  PrepareAndStart();
  // Walks a copy of the list, so the references stay valid even if an event handler changes the
  // controller's own groups.
  for (const CurveWorldGroup& group : std::vector<CurveWorldGroup>(presets->curveWorldGroups)) {
    HGlobalEventCore::CallEvent(group.GroupName);
    // The cast drops the fraction and the extra frame makes up for it. At 0.125 s a frame, a
    // change of 1.3 s gives 10 + 1 frames, or 1.375 s.
    Frames(static_cast<int>(group.changeTime / run_core_test::kDt) + 1);
    if (group.openUpDown) {
      EXPECT_FLOAT_EQ(kit->bendSize.x, group.TargetUpDown) << group.GroupName;
      EXPECT_FLOAT_EQ(kit->bendOffset.x, group.TargetUpDownOffset) << group.GroupName;
    }
    if (group.openLeftRight) {
      EXPECT_FLOAT_EQ(kit->bendSize.y, group.TargetLeftRight) << group.GroupName;
      EXPECT_FLOAT_EQ(kit->bendOffset.y, group.TargetLeftRightOffset) << group.GroupName;
    }
  }
  EXPECT_EQ(testing_support::EngineTest::log->Count(engine::LogType::Error), 0);
  EXPECT_EQ(testing_support::EngineTest::log->Count(engine::LogType::Warning), 0);
}

TEST_F(ShippedCurvedWorldTest, TheDemoSongsChartBendsTheRoadUpThenLeft) {
  engine::Instantiate(engine::Resources::Load<engine::GameObject>("Run/CurvedWorld"));
  RoadCWController* road = RoadCWController::Instance();
  ASSERT_TRUE(road);
  auto* group = engine::Resources::Load<SongItemGroup>("Setting/SongItemGroup");
  ASSERT_TRUE(group && !group->songItem.empty());
  Prepare(group->songItem.front().shared());
  engine::CurvedWorld* kit = road->world_Controller.get();
  ASSERT_TRUE(kit);
  EXPECT_GT(kit->bendSize.x, 0);
  EXPECT_GT(kit->bendSize.y, 0);
  // The axes must differ: x ends inside the open section length and y exactly at it, so one offset
  // shared by both would fail.
  EXPECT_GT(road->bendEndOffsetSize.x, 0);
  EXPECT_LT(road->bendEndOffsetSize.x, RoadCWController::kOpenSectionLength);
  EXPECT_EQ(road->bendEndOffsetSize.y, RoadCWController::kOpenSectionLength);
  EXPECT_EQ(testing_support::EngineTest::log->Count(engine::LogType::Error), 0);
}

}  // namespace
}  // namespace curve_test
