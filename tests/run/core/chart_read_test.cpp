/*
 * Runs song preparation and play against the chart rows and checks what they leave in GameCore:
 * the sorted points, the speed table, the preloaded effects and the finish. A test registers its
 * event handlers and settings first, then calls Prepare, since the handlers run during
 * preparation, between sorting and building the speed table. The table, the track positions and
 * the set of cached point types are read through static accessors, so a second Prepare in one test
 * shows what carries over and what is reset.
 */
#include <gtest/gtest.h>

#include "engine/assets/resources.h"
#include "framework/resources/h_object_pool.h"
#include "progression/songs/song_item_group.h"
#include "run/core/point_setting.h"
#include "run/core/run_core_fixture.h"
#include "run/presentation/effect_mananger.h"

namespace run_core_test {
namespace {

class ChartReadTest : public RunCoreTest {};

// Idle copies in the path's pool; -1 when it has no pool yet.
int Idle(const std::string& path) {
  // Looks the path up with find, because operator[] would add an empty entry and change the pools
  // under test.
  auto& pools = HObjectPool::Instance()->pools;
  auto it = pools.find(path);
  return it == pools.end() || !it->second ? -1 : it->second->idleCount();
}

TEST_F(ChartReadTest, RowsAreSortedAndTheSpeedTableBuilt) {
  std::vector<int> seenBeforeTable;
  // The handler must see the rows already in time order while the speed table is still empty; that
  // gap lets a handler alter rows before speeds are derived from them.
  GameCore::OnPrePointReaded() +=
      engine::Delegate<void(std::vector<Point>&)>([&](std::vector<Point>& rows) {
        for (const Point& p : rows) seenBeforeTable.push_back(p.StartTime);
        EXPECT_EQ(GameCore::speedChange().used(), 0);
      });
  Prepare(song);
  EXPECT_EQ(seenBeforeTable, (std::vector<int>{500, 1000, 2000, 3000}));
  std::vector<int> times;
  for (const Point& p : core->points) times.push_back(p.StartTime);
  EXPECT_EQ(times, (std::vector<int>{500, 1000, 2000, 3000}));
  EXPECT_EQ(core->pointTextName, "Test Song_chart");
  ASSERT_EQ(GameCore::speedChange().used(), 2);
  EXPECT_FLOAT_EQ(GameCore::TimeToZpos(4), 60);
  EXPECT_EQ(core->playState(), PlayState::eNon);
}

TEST_F(ChartReadTest, DiscardedRowsAreNoSpeedChange) {
  GameCore::OnPrePointReaded() +=
      engine::Delegate<void(std::vector<Point>&)>([](std::vector<Point>& rows) {
        // Marking the row at 1000 ms here takes its entry out of the table, so one slot is left
        // instead of two.
        for (Point& p : rows) p.discard = p.StartTime == 1000;
      });
  Prepare(song);
  ASSERT_EQ(GameCore::speedChange().used(), 1);
  EXPECT_FLOAT_EQ(GameCore::speedChange().slots()[0].t3, 30);
  EXPECT_EQ(core->points.size(), 4u);  // still in the list, never built
}

TEST_F(ChartReadTest, EachPointTypeIsPreloadedOnceAcrossCharts) {
  constexpr const char* kCoinEffect = "Effects/Effect_Coin";
  auto* effects = engine::GameObject::New("Effects")->AddComponent<EffectMananger>();
  effects->effectSettings = {{"Effects/Effect_Hit", "hit"}, {kCoinEffect, "coin"}};
  PointSetting* setting = PointSetting::Instance();
  for (int type : {1, 2, -2}) {
    PointSettingItem item;
    item.type = type;
    item.cacheCount = 0;
    // PlayEffect is an index into effectSettings: 1 picks the coin effect for type 2, and -1 gives
    // the other types none.
    item.PlayEffect = type == 2 ? 1 : -1;
    setting->pointDic[type] = item;
  }
  Prepare(song);
  EXPECT_EQ(GameCore::cachePoint(), (std::set<int>{-2, 1, 2}));
  // The chart's effect is ready ten times over in the run scene's effect pools.
  EXPECT_EQ(Idle(kCoinEffect), 10);
  engine::GameObject* taken = HObjectPool::GetPrefab(kCoinEffect);
  ASSERT_NE(taken, nullptr);
  // The second chart has the same point types, so nothing is preloaded again: 10 idle copies less
  // the one taken stay at 9.
  Prepare(MakeSong("Again", kChart, 20));
  EXPECT_EQ(Idle(kCoinEffect), 9);
}

TEST_F(ChartReadTest, ASongWithoutAChartRunsWithoutPointsOrSpeedChanges) {
  // A song with a chart goes first, so that rows or speeds left over from it would show after the
  // second preparation.
  Prepare(song);
  ASSERT_EQ(core->points.size(), 4u);
  Prepare(MakeSong("No Chart", "", 20));
  EXPECT_TRUE(
      EngineTest::log->Contains(engine::LogType::Error, "Audio TextAsset is Null:No Chart"));
  EXPECT_TRUE(core->points.empty());
  EXPECT_EQ(GameCore::speedChange().used(), 0);
  EXPECT_EQ(LogFrom("OnGameInit").back(), "OnGameInit");  // the preparation still ends
}

TEST_F(ChartReadTest, PreparationWaitsForTheFinishLineManager) {
  // Without a finish line manager the coroutine has to keep waiting, before even OnGameInit_Pre;
  // putting the link back lets the same coroutine run to its end.
  run_links::Links::set_finishline(nullptr);
  engine::Coroutine prepare = GameTools::StartToolCoroutine(core->PreCreat(song));
  Frames(10);
  EXPECT_EQ(LogFrom("OnGameInit_Pre"), Lines{});
  run_links::Links::set_finishline(&finishline);
  ASSERT_TRUE(world->RunUntil([&] { return prepare.IsDone(); }, 50, kDt));
  EXPECT_EQ(LogFrom("finishline").front(), "finishline.InitFinishLine:Test Song");
}

// The shipped demo chart with the first song of the shipped catalogue, played to its end.
TEST_F(ChartReadTest, TheDemoChartPlaysThroughHeadless) {
  auto* group = engine::Resources::Load<SongItemGroup>("Setting/SongItemGroup");
  ASSERT_NE(group, nullptr);
  ASSERT_FALSE(group->songItem.empty());
  std::shared_ptr<SongItem> demo = group->songItem.front().shared();
  auto* chart = engine::Resources::Load<engine::TextAsset>("Charts/demo");
  ASSERT_NE(chart, nullptr);
  demo->textAsset = chart;
  // 9000 samples at 1000 a second make a clip of 9 s, just past the last row checked below at 8875
  // ms.
  demo->audioClip = engine::AudioClip::Create("demo", 9000, 1, 1000);
  // Keeps the player on the road at the current song time. GetTrack turns 0.3 into a track
  // position: 0.5 is 0.2 away and 0 is 0.3 away, hence the final x of 0.5.
  player.follow = [this] {
    const float t = SongTimeNow();
    return engine::Vector3(GameCore::GetTrack(0.3f), GameCore::TimeToYPos(t),
                           GameCore::TimeToZpos(t));
  };
  Prepare(demo);
  EXPECT_EQ(core->points.size(), 14u);
  ASSERT_EQ(GameCore::speedChange().used(), 1);  // "CS_1.2" at 4000 ms
  EXPECT_FLOAT_EQ(GameCore::GetMoveSpeed(5), 12);
  core->GameStart(demo);
  ASSERT_TRUE(world->RunUntil([&] { return core->playState() == PlayState::eFinish; }, 200, kDt));
  EXPECT_EQ(GameCore::trackPos(), (std::vector<float>{-1, -0.5f, 0, 0.5f, 1}));
  EXPECT_FLOAT_EQ(player.position().x, 0.5f);
  Frames(25);
  EXPECT_EQ(LogFrom("view:"), Lines{"view:UI_GameFinish"});
  EXPECT_EQ(LastRecord("game_finish")->properties["song_id"], demo->disName);
  // Song time reached the chart's last row and the clip's end, in order.
  EXPECT_TRUE(std::is_sorted(pointsLink.built.begin() + 1, pointsLink.built.end()));
  EXPECT_GE(pointsLink.built.back(), 8875);
  // 4 s at speed 10 give 40, then 5 s at 10 x 1.2 = 12 give 60, so the clip ends at z = 100.
  EXPECT_NEAR(GameCore::TimeToZpos(9), 40 + 12 * 5, 1e-3);
}

}  // namespace
}  // namespace run_core_test
