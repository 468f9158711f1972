#include <gtest/gtest.h>

#include <cmath>

#include "framework/resources/h_object_pool.h"
#include "map_fixture.h"
#include "run/map/map_links.h"

namespace map_test {
namespace {

class MapWindowTest : public MapTest {
 protected:
  // Prepares and starts the song; returns after its first playing frame (song time about
  // -5 s), which brings the first window step.
  void Play(const std::shared_ptr<SongItem>& row) {
    song = row;
    PrepareAndStart();
    Frames(1);
  }
  // Frames until song time reaches `seconds`.
  void PlayTo(float seconds) {
    ASSERT_TRUE(
        world->RunUntil([&] { return core->GetTrackTime() >= seconds; }, 2000, run_core_test::kDt));
  }
};

// The first placement covers -5000 ms to MapPreTime - delay (4000 - 5000 ms).
TEST_F(MapWindowTest, TheRunsStartIsPlacedWhenTheRunIsPrepared) {
  Prepare(SongWithMap("Start",
                      {"1,-9000,-5001,0", "1,-9000,-5000,0", "1,-1000,3000,0", "1,-999,3000,0"}));
  EXPECT_EQ(Live(), (Lines{"1:-9000--5000", "1:-1000-3000"}));
}

TEST_F(MapWindowTest, SegmentsAreLiveWhileTheyOverlapTheWindowEndsIncluded) {
  MapCore::_LoadMap(MapText({"1,1000,2000,0"}));
  MapItem& item = Segment(0);
  struct Case {
    int preTime, endTime;
    bool live;
  };
  const Case cases[] = {
      {999, -500, false}, {1000, -500, true},   // starts at the leading edge
      {3000, 2000, true}, {3000, 2001, false},  // ends at the trailing edge
      {1500, 1200, true}, {5000, 0, true},      // inside, around
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.preTime) + " " + std::to_string(c.endTime));
    item.UpdateRoadItem(c.preTime, c.endTime);
    EXPECT_EQ(static_cast<bool>(item.roadInstance), c.live);
  }
}

TEST_F(MapWindowTest, LiveSegmentsFollowTheSongClockEveryHalfSecond) {
  Play(SongWithMap("Follow",
                   {"7,-9000,-3500,0", "7,-3500,1000,0", "7,1000,4000,0", "7,5000,20000,0"}));
  // First playing frame at about -5 s: [t - 3000, t + 4000].
  EXPECT_EQ(Live(), (Lines{"7:-9000--3500", "7:-3500-1000"}));
  auto* counting = dynamic_cast<CountingRoad*>(Segment(1).roadInstance.get());
  ASSERT_TRUE(counting);
  const size_t firstUpdates = counting->updates.size();

  // Three frames of 0.125 s: no new step yet; the fourth frame brings one.
  Frames(3);
  EXPECT_EQ(counting->updates.size(), firstUpdates);
  Frames(1);
  EXPECT_EQ(counting->updates.size(), firstUpdates + 1);
  const auto [preTime, endTime] = counting->updates.back();
  EXPECT_EQ(preTime - endTime, 4000 + 3000);

  // Each check follows the step within the next 4 frames (0.5 s).
  PlayTo(-2.5f);  // leading edge past 1000; up to 0 the trailing edge is 3000 ms behind
  Frames(4);
  EXPECT_EQ(Live(), (Lines{"7:-9000--3500", "7:-3500-1000", "7:1000-4000"}));
  PlayTo(-0.4f);  // trailing edge past -3500
  Frames(4);
  EXPECT_EQ(Live(), (Lines{"7:-3500-1000", "7:1000-4000"}));
  // After 0 only 500 ms stay behind.
  PlayTo(1.6f);
  Frames(4);
  EXPECT_EQ(Live(), (Lines{"7:1000-4000", "7:5000-20000"}));
}

TEST_F(MapWindowTest, TheWindowHoldsStillOutsidePlay) {
  Play(SongWithMap("Pause", {"7,-9000,20000,0"}));
  auto* counting = dynamic_cast<CountingRoad*>(Segment(0).roadInstance.get());
  ASSERT_TRUE(counting);
  core->Pause();
  const size_t paused = counting->updates.size();
  const float countdown = MapCore::updateTimes();
  Frames(20);
  EXPECT_EQ(counting->updates.size(), paused);
  EXPECT_FLOAT_EQ(MapCore::updateTimes(), countdown);
  core->Continue(false);
  Frames(8);
  EXPECT_EQ(counting->updates.size(), paused + 2);
}

TEST_F(MapWindowTest, StartingTheLoopAgainKeepsOneLoop) {
  Play(SongWithMap("Twice", {"7,-9000,20000,0"}));
  MapCore::StartLoop();  // its first step is a window step
  auto* counting = dynamic_cast<CountingRoad*>(Segment(0).roadInstance.get());
  ASSERT_TRUE(counting);
  const size_t before = counting->updates.size();
  Frames(16);  // 2 s of play
  EXPECT_EQ(counting->updates.size(), before + 4);
}

TEST_F(MapWindowTest, ASegmentIsPlacedFromItsTimesOnTheSlope) {
  // Base speed 10, 45 degrees: z = 10 x seconds, height -z plus the steps.
  Prepare(SongWithMap("Place", {"1,-4000,-2000,1.5", "2,-3000,9000,0", "1,-2000,20000,0"}));
  RoadBase* first = Segment(0).roadInstance.get();
  ASSERT_TRUE(first);
  EXPECT_FLOAT_EQ(first->startZ, -40);
  EXPECT_FLOAT_EQ(first->endZ, -20);
  EXPECT_FLOAT_EQ(first->Length, 20);
  EXPECT_NEAR(first->StartPos.y, 1.5f + 40, 1e-4);
  EXPECT_TRUE(first->inlive);
  const engine::Vector3 at = first->transform()->position();
  EXPECT_NEAR(at.z, -40, 1e-4);
  EXPECT_NEAR(at.y, 41.5f, 1e-4);
  EXPECT_NEAR(first->transform()->localEulerAngles().x, 360 - 45, 1e-3);
  EXPECT_EQ(first->mapItem.get(), &Segment(0));
  EXPECT_EQ(first->settingItem->MapID, kPlain);

  // A fixed-length template keeps start + length.
  RoadBase* fixed = Segment(1).roadInstance.get();
  ASSERT_TRUE(fixed);
  EXPECT_FLOAT_EQ(fixed->endZ, -15);
}

class StubFinishline : public map_links::Finishline {
 public:
  std::optional<int> CurrentFinishlineAddTime() const override { return addTime; }
  std::optional<int> addTime;
};

TEST_F(MapWindowTest, TheFinishingSegmentRunsOnPastTheSongsEnd) {
  StubFinishline finish;
  map_links::Links::set_finishline(&finish);
  struct Case {
    const char* name;
    int mapId;
    std::optional<int> addTime;
    float endZ;
  };
  // The song ends at 20000 ms: z 200.
  const Case cases[] = {
      {"no finish line", kPlain, std::nullopt, 300},
      {"finish line", kPlain, 4000, 240},
      {"fixed length", kFixed, 4000, -30 + 15},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    finish.addTime = c.addTime;
    Prepare(SongWithMap("End", {std::to_string(c.mapId) + ",-3000,60000,0"}));
    ASSERT_TRUE(Segment(0).finishingLine);
    EXPECT_EQ(Segment(0).endTime, 20000);
    RoadBase* road = Segment(0).roadInstance.get();
    ASSERT_TRUE(road);
    EXPECT_FLOAT_EQ(road->endZ, c.endZ);
  }
  map_links::Links::set_finishline(nullptr);
}

TEST_F(MapWindowTest, ATemplateThatGivesNoRoadIsLoggedAtEveryStepAndNotHeld) {
  Play(SongWithMap("Broken", {"5,-9000,20000,0", "6,-9000,20000,0"}));
  const int bare = Errors("无法加载地图ID5对应的Prefab:Map/Road/Bare");
  const int missing = Errors("无法加载地图ID6对应的Prefab:Map/Road/Nope");
  EXPECT_GE(bare, 2);  // the first placement and the first playing step
  EXPECT_EQ(missing, bare);
  Frames(8);
  EXPECT_EQ(Errors("无法加载地图ID5对应的Prefab:Map/Road/Bare"), bare + 2);
  EXPECT_TRUE(Live().empty());
  // The object without a road went back each time: one object, idle.
  HSimpleObjectPool* pool = HObjectPool::Instance()->pools["Map/Road/Bare"];
  ASSERT_TRUE(pool);
  EXPECT_EQ(pool->idleCount(), 1);
}

TEST_F(MapWindowTest, GivingBackARoadWhoseSettingIsGoneKeepsItAndSaysSo) {
  Prepare(SongWithMap("Gone", {"1,-9000,20000,0"}));
  engine::Ref<RoadBase> road = Segment(0).roadInstance;
  ASSERT_TRUE(road);
  MapCore::_LoadMapSetting("MapID,name,color,variableLength,length,unitlength,prefab\n");
  Segment(0).ClearRoad();
  EXPECT_EQ(Errors("获取不到指定ID的地图设置:1"), 1);
  EXPECT_EQ(Segment(0).roadInstance, road);
  EXPECT_FALSE(road->inlive);
}

TEST_F(MapWindowTest, ChartPointsAreOfferedToTheLiveSegmentThatHoldsTheirTime) {
  MapCore::_LoadMap(MapText({"4,1000,2000,0", "7,2000,3000,0"}));
  Point row;
  struct Case {
    int time;
    bool dynamic;
  };
  // Not live yet: nobody takes it and its flag stays.
  row.StartTime = 1500;
  EXPECT_FALSE(Segment(0).BuildPoint(row, 0));
  EXPECT_FALSE(row.dynamicHeight);

  for (const MapItemPtr& item : *MapCore::mapItems()) item->UpdateRoadItem(5000, 0);
  const Case cases[] = {{1000, true}, {2000, true}, {999, false}, {2001, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.time);
    row.dynamicHeight = false;
    row.StartTime = c.time;
    EXPECT_FALSE(Segment(0).BuildPoint(row, 0));
    EXPECT_EQ(row.dynamicHeight, c.dynamic);
  }
}

}  // namespace
}  // namespace map_test
