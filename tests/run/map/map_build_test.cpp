/*
 * Follows MapCore::BuildMap from a song row to live roads, and ClearMap back to the object pool. A
 * build clears the old map, loads and clamps the segments, preloads their templates, switches the
 * environment and puts roads on the segments near the current time. The callback tells whether the
 * build went through to its end, and Live() lists the segments that hold a road. Pooled roads
 * outlive their map, so the tests keep references to them and look at them after a clear.
 */
#include <gtest/gtest.h>

#include "framework/bus/h_global_event_core.h"
#include "framework/data/h_save.h"
#include "framework/resources/h_object_pool.h"
#include "framework/tasks/game_tools.h"
#include "map_fixture.h"
#include "run/presentation/color_controller.h"
#include "run/presentation/environment_switch.h"

// The Counting prefab names its component by the text "CountingRoad", so the type has to be
// registered before that prefab can be built.
ENGINE_REGISTER(map_test::CountingRoad);

namespace map_test {
namespace {

class MapBuildTest : public MapTest {
 protected:
  // Set by the action from Callback(), which captures the fixture. Each test gets a new fixture,
  // so the flag starts out false.
  bool called = false;
  H_Action<> Callback() {
    return H_Action<>([this] { called = true; });
  }
};

TEST_F(MapBuildTest, NoSongBuildsNothingAndSkipsTheCallback) {
  MapCore::BuildMap(nullptr, Callback());
  EXPECT_FALSE(called);
  EXPECT_EQ(Errors("Error!!!!!!!!!! Song是空的!"), 1);
  // The list is null here because no map was ever loaded, unlike after ClearMap, which leaves an
  // empty list.
  EXPECT_FALSE(MapCore::mapItems());
  EXPECT_FALSE(MapCore::preLoadID());
}

TEST_F(MapBuildTest, SegmentsAreClampedToTheSongsEnd) {
  // 20 s of audio from a start offset of 1500 ms: the song ends at 18500 ms.
  auto row = SongWithMap("Clamped", {"1,0,10000,0", "1,10000,18500,0", "1,18500,30000,0"});
  row->startTime = 1500;
  MapCore::BuildMap(row, Callback());
  EXPECT_TRUE(called);
  std::vector<int> ends;
  for (const MapItemPtr& item : *MapCore::mapItems()) ends.push_back(item->endTime);
  // The last segment is cut from 30000 to 18500 and so starts and ends at the same moment, yet it
  // stays in the list.
  EXPECT_EQ(ends, (std::vector<int>{10000, 18500, 18500}));
}

TEST_F(MapBuildTest, ASongWithoutClipKeepsItsTimes) {
  auto row = SongWithMap("Silent", {"1,0,90000,0"}, 0);
  MapCore::BuildMap(row);
  // Without a clip there is no song end to clamp to, so the 90000 ms stay as read.
  EXPECT_EQ(Segment(0).endTime, 90000);
  EXPECT_TRUE(engineLog().Contains(engine::LogType::Warning, "no audio clip for 'Silent'"));
}

TEST_F(MapBuildTest, ASongWithoutMapKeepsThePreviousMapAndStillCallsBack) {
  MapCore::BuildMap(SongWithMap("First", {"1,-6000,2000,0"}));
  const Lines before = Live();
  ASSERT_EQ(before, (Lines{"1:-6000-2000"}));
  auto noMap = MakeSong("No Map", kChart, 20);
  noMap->mapAsset = nullptr;
  MapCore::BuildMap(noMap, Callback());
  EXPECT_TRUE(called);
  // The old roads are still live, so a song without a map must not clear the previous one.
  EXPECT_EQ(Live(), before);
}

TEST_F(MapBuildTest, EachTemplateIsPreloadedOncePerAppLife) {
  MapCore::BuildMap(SongWithMap("One", {"7,0,1000,0", "7,1000,2000,0", "1,2000,3000,0"}));
  // MapID 7 stands in two rows but is preloaded once, as the IDs are kept in a set.
  EXPECT_EQ(*MapCore::preLoadID(), (std::set<int>{kPlain, kCounting}));
  auto* pool = HObjectPool::Instance();
  ASSERT_TRUE(pool->pools.count("Map/Road/Counting"));
  // The one preloaded object went back to the pool with its path.
  auto* counting = pool->pools["Map/Road/Counting"]->pool.back()->GetComponent<CountingRoad>();
  EXPECT_EQ(counting->preloads, (std::vector<std::string>{"Map/Road/Counting"}));
  // The set of preloaded IDs outlasts the map, so a second song with MapID 7 does not preload the
  // template again.
  MapCore::BuildMap(SongWithMap("Two", {"7,0,1000,0"}));
  EXPECT_EQ(counting->preloads.size(), 1u);
}

TEST_F(MapBuildTest, AMapIdWithoutSettingIsLoggedWhenPreloadedAndSkippedByTheWindow) {
  // MapID 1 comes first because a map whose first segment has no setting logs the same error while
  // loading, which would spoil the count of one.
  MapCore::BuildMap(SongWithMap("Unknown", {"1,-6000,0,0", "42,-6000,0,0"}));
  EXPECT_EQ(Errors("获取不到指定ID的地图设置:42"), 1);
  EXPECT_FALSE(MapCore::preLoadID()->contains(42));
  EXPECT_EQ(Live(), (Lines{"1:-6000-0"}));
}

// "OpenGreen" above 0 wins; else a song without a key shows "Common".
TEST_F(MapBuildTest, TheSongsEnvironmentIsSwitchedOn) {
  engine::Coroutine load = GameTools::StartToolCoroutine(HSave::Load());
  ASSERT_TRUE(world->RunUntil([&] { return load.IsDone(); }, 20, run_core_test::kDt));
  auto* env = engine::GameObject::New("Environment")->AddComponent<EnvironmentSwitch>();
  struct Case {
    int openGreen;
    const char* songKey;
    const char* shown;
  };
  const Case cases[] = {
      {0, "Desert", "Desert"}, {0, "", "Common"}, {1, "Desert", "Green"}, {0, "Night", "Night"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shown);
    // Written before the build, which reads it, and rewritten for every case, so the 1 of the
    // third case does not carry over and turn Night into Green.
    HSave::SaveInt(EnvironmentSwitch::kOpenGreenSaveKey, c.openGreen, HSave::SaveType::eGameInfo);
    auto row = SongWithMap("Env", {"1,0,1000,0"});
    row->EveironmentKey = c.songKey;
    MapCore::BuildMap(row);
    EXPECT_EQ(env->currentKey, c.shown);
  }
}

TEST_F(MapBuildTest, BuildingWithoutRunCoreIsLoggedAndGoesOn) {
  // Destroyed immediately, so that Instance() is null already at the next line and not only after
  // a frame.
  engine::Object::DestroyImmediate(core->gameObject());
  ASSERT_EQ(GameCore::Instance(), nullptr);
  MapCore::BuildMap(SongWithMap("Alone", {"1,-6000,0,0"}), Callback());
  EXPECT_EQ(Errors("StartMap: CurrentScene"), 1);
  EXPECT_EQ(Errors("GameCore.Instance = null"), 1);
  EXPECT_TRUE(called);
  EXPECT_EQ(Live(), (Lines{"1:-6000-0"}));
}

TEST_F(MapBuildTest, ClearMapGivesEveryRoadBackAndAnnouncesIt) {
  auto* colors = engine::GameObject::New("Colors")->AddComponent<ColorController>();
  (void)colors;
  int colorClears = 0;
  ColorController::OnColorChangeClear() += H_Action<>([&] { ++colorClears; });
  MapCore::BuildMap(SongWithMap("Live", {"1,-6000,0,2", "4,-5500,-2000,0", "1,0,9000,0"}));
  // The third segment starts at 0, still too far ahead to have a road, so only two are live.
  ASSERT_EQ(Live().size(), 2u);
  std::vector<engine::Ref<RoadBase>> roads;
  // The references are collected now because ClearMap empties the segment list, the only way to
  // reach the roads.
  for (const MapItemPtr& item : *MapCore::mapItems())
    if (item->roadInstance) roads.emplace_back(item->roadInstance);
  // The loop has to be running first, or the check that ClearMap stops it would prove nothing.
  MapCore::StartLoop();
  log.lines.clear();

  MapCore::ClearMap();
  EXPECT_TRUE(MapCore::mapItems());
  EXPECT_TRUE(MapCore::mapItems()->empty());
  EXPECT_FALSE(MapCore::LoopRunning());
  for (const auto& road : roads) {
    // A road must still exist after the clear: it is switched off for reuse, not destroyed.
    ASSERT_TRUE(road);
    EXPECT_FALSE(road->inlive);
    EXPECT_FALSE(road->gameObject()->activeSelf());
  }
  EXPECT_EQ(colorClears, 1);
  EXPECT_EQ(LogFrom("global:"), (Lines{"global:ClearMap"}));
  // The heights stay until the next map.
  EXPECT_FLOAT_EQ(MapCore::GetYChange(0), 2);
}

TEST_F(MapBuildTest, ANewMapClearsTheOldOneFirst) {
  int clears = 0;
  // Listens to every global event; the comparison adds 1 for ClearMap and 0 for other keys.
  HGlobalEventCore::callAnyEvent() += engine::Delegate<void(const std::string&)>(
      [&](const std::string& key) { clears += key == "ClearMap"; });
  MapCore::BuildMap(SongWithMap("Old", {"7,-6000,0,0"}));
  // The cast gives null for any other kind of road, which the next line catches before the counter
  // is read.
  engine::Ref<CountingRoad> old(dynamic_cast<CountingRoad*>(Segment(0).roadInstance.get()));
  ASSERT_TRUE(old);
  EXPECT_EQ(clears, 0);  // nothing to clear yet
  MapCore::BuildMap(SongWithMap("New", {"1,-6000,0,0"}));
  EXPECT_EQ(clears, 1);
  EXPECT_EQ(old->clears, 1);
  EXPECT_EQ(Live(), (Lines{"1:-6000-0"}));
}

TEST_F(MapBuildTest, AHeldFinishObjectGoesBackToTheFinishLinePool) {
  MapCore::BuildMap(SongWithMap("Finish", {"1,-6000,0,0"}));
  RoadBase* road = Segment(0).roadInstance.get();
  ASSERT_TRUE(road);
  engine::GameObject* finish = HObjectPool::GetPrefab(MapCore::finishLinePath);
  ASSERT_TRUE(finish);
  road->finishObject = finish;
  MapCore::ClearMap();
  // A finish object left on the road would come along when the pooled road is used again.
  EXPECT_FALSE(road->finishObject);
  EXPECT_FALSE(finish->activeSelf());
  EXPECT_EQ(HObjectPool::Instance()->pools[MapCore::finishLinePath]->idleCount(), 1);
}

}  // namespace
}  // namespace map_test
