/*
 * Plays short charts, and finally the demo chart, through the run core and checks how placed
 * points go out of use again. A placed point is listed by the scheduler and also pointed to by its
 * chart row. Recycling has to clear both, while the game object stays behind, inactive, to be
 * taken again. Instances vanish as time is played forward, so the tests copy ids or hold
 * references to the objects beforehand.
 */
#include <gtest/gtest.h>

#include "engine/assets/resources.h"
#include "engine/assets/text_asset.h"
#include "framework/bus/h_global_event_core.h"
#include "point_fixture.h"

#include <set>

namespace run_core_test {
namespace {

using PointRecyclingTest = PointTest;

// The row's time is 6000 ms. It is still placed at 8875, which is 2875 ms after its time, and gone
// at 9250, which is 3250 ms after, so the point retires somewhere between the two.
TEST_F(PointRecyclingTest, ASpentPointIsRetiredAWindowAfterItsTime) {
  StartChart({"256,,6000,0,,,2,"});
  PlayTo(3001);
  PointInstance* coin = Row(0).instance;
  ASSERT_NE(coin, nullptr);
  // Held apart from the instance, because the object is examined after the point has let go of it:
  // it must still exist and merely be switched off.
  engine::Ref<engine::GameObject> object = coin->transform->gameObject();
  const int id = coin->instanceID;
  PlayTo(8875);
  EXPECT_EQ(Row(0).instance, coin);
  EXPECT_TRUE(coin->boomed);
  PlayTo(9250);
  EXPECT_EQ(Row(0).instance, nullptr);
  EXPECT_TRUE(scheduler->pointInstanceList().empty());
  EXPECT_TRUE(scheduler->waitRecycleInstance().empty());
  EXPECT_FALSE(PlayerManager::Instance()->allShowPoint.contains(id));
  ASSERT_TRUE(object);
  EXPECT_FALSE(object->activeSelf());
}

TEST_F(PointRecyclingTest, ARecycledObjectIsTakenAgainByTheNextPointOfItsTemplate) {
  PointSetting::Instance()->GetItem(kNote)->cacheCount = 0;
  StartChart({"256,,1000,0,,,1,", "256,,6000,0,,,1,"});
  PointInstance* first = Row(0).instance;
  const int firstObject = first->transform->gameObject()->GetInstanceID();
  first->Trigger();
  PlayTo(1000);
  // The first point has to be given back before the second is placed, or the second could not
  // receive the same object.
  ASSERT_EQ(Row(0).instance, nullptr);
  PlayTo(3125);
  PointInstance* second = Row(1).instance;
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->transform->gameObject()->GetInstanceID(), firstObject);
  EXPECT_TRUE(second->transform->gameObject()->activeSelf());
  // Trigger was called on the previous user of this object, and its marks must not carry over.
  EXPECT_FALSE(second->boom);
  EXPECT_FALSE(second->boomed);
}

TEST_F(PointRecyclingTest, ClearingTheRunRecyclesEveryPointAndForgetsTheJumps) {
  auto* arrow = engine::GameObject::New("Arrow");
  // Set before the chart is prepared, because points are placed during preparation and the first
  // one has its arrow by then.
  PointSetting::Instance()->ArrowObject = arrow;
  HGameManager::set_currentLevel(1);
  PrepareChart({"256,,500,0,,,1,", "256,,1000,0,,,4,CallJump_0_3_0", "256,,1500,0,,,3,"});
  std::vector<engine::Ref<engine::GameObject>> objects;
  for (const auto& point : scheduler->pointInstanceList())
    objects.emplace_back(point->transform->gameObject());
  engine::Ref<engine::GameObject> shownArrow = Row(0).instance->ArrowObject;
  // Three placed points and a registered jump must exist here, otherwise the empty containers
  // after Clear would prove nothing.
  ASSERT_EQ(objects.size(), 3u);
  ASSERT_FALSE(PointInstance::jumpPoints().empty());
  core->Clear();
  EXPECT_TRUE(scheduler->pointInstanceList().empty());
  EXPECT_TRUE(PlayerManager::Instance()->allShowPoint.empty());
  EXPECT_TRUE(PointInstance::jumpPoints().empty());
  for (size_t i = 0; i < core->points.size(); ++i) EXPECT_EQ(Row(i).instance, nullptr);
  for (const auto& object : objects) EXPECT_FALSE(object->activeSelf());
  ASSERT_TRUE(shownArrow);
  EXPECT_FALSE(shownArrow->activeSelf());
}

TEST_F(PointRecyclingTest, APointWhoseObjectWasDestroyedIsDroppedQuietly) {
  StartChart({"256,,500,0,,,2,"});
  PointInstance* coin = Row(0).instance;
  engine::Object::DestroyImmediate(coin->transform->gameObject());
  PlayTo(1000);
  EXPECT_TRUE(scheduler->pointInstanceList().empty());
  EXPECT_EQ(Row(0).instance, nullptr);
  EXPECT_EQ(engineLog().Count(engine::LogType::Error), 0);
}

TEST_F(PointRecyclingTest, AListenerMayRecycleAnotherPointWhileTheyFire) {
  StartChart({"256,,1000,0,,,2,Fire", "128,,1000,0,,,2,"});
  PointInstance* other = nullptr;
  // Both rows share the time 1000, so the other point is found by its empty event key rather than
  // by an assumed index.
  for (size_t i = 0; i < core->points.size(); ++i)
    if (Row(i).boomEventKey.empty()) other = Row(i).instance;
  ASSERT_NE(other, nullptr);
  HGlobalEventCore::callAnyEvent() +=
      engine::Delegate<void(const std::string&)>([&](const std::string& key) {
        if (key == "Fire" && other) {
          other->Recycle();
          // Clearing the pointer stops a repeated event from recycling the point twice, and lets
          // the test see that the listener ran.
          other = nullptr;
        }
      });
  for (size_t i = 0; i < core->points.size(); ++i)
    if (!Row(i).boomEventKey.empty()) Row(i).instance->Trigger();
  PlayTo(1125);
  EXPECT_EQ(other, nullptr);
  // Only the triggered coin pays; the one recycled by the listener does not.
  EXPECT_EQ(LogOf("paid."), (Lines{"paid.coin:1"}));
  EXPECT_EQ(engineLog().Count(engine::LogType::Error), 0);
}

TEST_F(PointRecyclingTest, TheDemoChartPlacesFiresAndRecyclesEveryPlacedRow) {
  // Back to the shipped table.
  PointSetting* table = PointSetting::Instance();
  engine::Object::DestroyImmediate(table);
  table = PointSetting::Instance();
  ASSERT_FALSE(table->GetObj(kNote).value_or("").empty());
  song = MakeSong("Demo", "", 12);
  song->textAsset = engine::Resources::Load<engine::TextAsset>("Charts/demo");
  ASSERT_NE(song->textAsset, nullptr);
  Prepare(song);
  core->GameStart(song);
  ASSERT_TRUE(world->RunUntil([&] { return core->playState() == PlayState::ePlaying; }, 50, kDt));
  std::set<int> placedTimes;
  // The player touches every point as it is placed.
  ASSERT_TRUE(world->RunUntil(
      [&] {
        for (const auto& point : scheduler->pointInstanceList()) {
          // Start times are collected because the instances do not last. The set absorbs seeing
          // the same point on many frames.
          placedTimes.insert(point->SourcePoint->StartTime);
          if (!point->boom) point->Trigger();
        }
        return core->playState() != PlayState::ePlaying;
      },
      2000, kDt));
  int notes = 0, coins = 0, templated = 0;
  for (const Point& row : core->points) {
    if (row.pointType == 1) ++notes;
    if (row.pointType == 2) ++coins;
    // A missing row and a row with an empty template are treated alike: neither is expected to be
    // placed.
    if (!table->GetObj(row.pointType).value_or("").empty()) {
      ++templated;
      EXPECT_TRUE(placedTimes.contains(row.StartTime)) << row.StartTime;
    }
    EXPECT_EQ(row.instance, nullptr) << row.StartTime;
  }
  EXPECT_GT(templated, 0);
  EXPECT_EQ(LogOf("paid.score").size(), static_cast<size_t>(notes));
  EXPECT_EQ(LogOf("paid.coin").size(), static_cast<size_t>(coins));
  EXPECT_EQ(LogOf("player.Jump"), (Lines{"player.Jump:3,0,0.8", "player.JumpLength:2.5,1,0.8"}));
  EXPECT_TRUE(scheduler->pointInstanceList().empty());
  // The streamed message is evaluated only when the check fails, so front() is not called on an
  // empty list.
  EXPECT_EQ(engineLog().Count(engine::LogType::Error), 0)
      << engineLog().Messages(engine::LogType::Error).front();
}

}  // namespace
}  // namespace run_core_test
