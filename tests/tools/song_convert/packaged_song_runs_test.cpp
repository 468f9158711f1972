#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/content_scenes.h"
#include "engine/assets/resources.h"
#include "engine/assets/text_asset.h"
#include "engine/backend/transcript.h"
#include "engine/scene/scene_manager.h"
#include "progression/scoring/scoreboard.h"
#include "progression/songs/song_manager.h"
#include "run/core/game_core.h"
#include "run/core/game_setting.h"
#include "run/core/point_instance.h"
#include "run/core/point_scheduler.h"
#include "run/core/point_setting.h"
#include "run/flow/h_game_manager.h"
#include "screens/result/ui_game_finish_screen.h"
#include "song_sources.h"
#include "support/analytics_probe.h"
#include "support/engine_fixture.h"
#include "tools/song_convert/song_plan.h"
#include "ui/framework/ui_helper.h"

namespace song_convert_test {
namespace {

using namespace song_convert;

// What one run did with each row of its chart.
struct RunOfSong {
  std::vector<int> placed;     // placed points of the row
  std::vector<int> fired;      // of them, those whose time came and that fired
  std::vector<int> collected;  // fired while the player touched them (scored, paid)
  bool failed = false;
};

// The game from its cold start, played by the auto-player through every packaged song in level
// order: lobby, run, result screen, Next, and the lobby over the next level's song.
class PackagedSongRunsTest : public testing_support::EngineTest {
 protected:
  static constexpr double kScreenDt = 0.05;
  // The run at the physics step: points are collected by the player's trigger, which a longer
  // frame lets pass some of them by (at 1/30 s a few lane changes a tenth of a second apart
  // come too late).
  static constexpr double kRunDt = 0.02;

  void SetUp() override {
    EngineTest::SetUp();
    PointInstance::onPointBoom() += engine::Delegate<void(PointSettingItem*, PointInstance*)>(
        [this](PointSettingItem*, PointInstance* point) {
          if (GameCore* core = GameCore::Instance(); core && point->SourcePoint)
            ++collected[static_cast<size_t>(point->SourcePoint - core->points.data())];
        });
  }

  bool RunUntil(const std::function<bool()>& done, double seconds, double dt = kScreenDt) {
    return world->RunUntil(done, static_cast<int>(seconds / dt), dt);
  }
  static std::string Said() {
    std::string out;
    for (const std::string& line : engine::Transcript::Lines()) out += line + "\n";
    return out;
  }
  static int Count(const std::string& prefix) {
    const auto& lines = engine::Transcript::Lines();
    return static_cast<int>(std::count_if(
        lines.begin(), lines.end(), [&](const std::string& l) { return l.rfind(prefix, 0) == 0; }));
  }

  // Plays the run the lobby stands over from its start to the result screen.
  RunOfSong PlayToResult() {
    GameCore* core = GameCore::Instance();
    RunOfSong run;
    collected.clear();
    std::map<std::shared_ptr<PointInstance>, size_t> seen;
    auto look = [&] {
      PointScheduler* scheduler = PointScheduler::Instance();
      if (!scheduler) return;
      for (const auto* list : {&scheduler->pointInstanceList(), &scheduler->waitRecycleInstance()})
        for (const auto& point : *list)
          if (point->SourcePoint && !seen.contains(point))
            seen[point] = static_cast<size_t>(point->SourcePoint - core->points.data());
    };
    for (int frame = 0; frame < 100000 && !UIHelper::IsShow(UI_GameFinishManager::kViewName);
         ++frame) {
      look();
      if (core->playState() == PlayState::eFaild) run.failed = true;
      world->Frames(1, kRunDt);
    }
    const size_t rows = core->points.size();
    run.placed.assign(rows, 0);
    run.fired.assign(rows, 0);
    run.collected.assign(rows, 0);
    for (const auto& [point, row] : seen) {
      if (row >= rows) continue;
      ++run.placed[row];
      if (point->boomed) ++run.fired[row];
    }
    for (const auto& [row, count] : collected)
      if (row < rows) run.collected[row] = count;
    return run;
  }

  std::map<size_t, int> collected;  // Boom calls per chart row of the running song
};

// Each packaged song is cleared by the auto-player: every point fires once and every scored
// point is collected on the way, the run never fails, and the result screen follows with the
// song's score and the next level saved.
TEST_F(PackagedSongRunsTest, AutoPlayClearsEverySongToItsResultCollectingEachScoredPoint) {
  std::string error;
  const std::optional<SongsPlan> plan = ReadSongsPlan(SongsPlanPath(), error);
  ASSERT_TRUE(plan) << error;
  std::vector<SongPlan> packaged;
  for (const SongPlan& song : plan->songs)
    if (!song.download) packaged.push_back(song);
  ASSERT_EQ(packaged.size(), 8u);

  GameSetting::Instance()->AutoMove = true;  // as `game --auto-play` sets it before the boot
  engine::ContentScenes::Install();
  ASSERT_NE(engine::SceneManager::LoadScene("Boot"), nullptr);
  PointSetting* types = PointSetting::Instance();

  for (size_t i = 0; i < packaged.size(); ++i) {
    const int level = static_cast<int>(i) + 1;
    const SongPlan& song = packaged[i];
    SCOPED_TRACE("level " + std::to_string(level) + ": " + song.key);
    // The lobby over a run of this level's song.
    ASSERT_TRUE(RunUntil(
        [] {
          GameCore* core = GameCore::Instance();
          return UIHelper::IsShow("UI_GameLobby") && core && core->playState() == PlayState::eNon &&
                 !HGameManager::Instance()->entering();
        },
        60))
        << Said();
    ASSERT_EQ(HGameManager::currentLevel(), level);
    GameCore* core = GameCore::Instance();
    ASSERT_NE(core->currentAuidoItem(), nullptr);
    EXPECT_EQ(core->currentAuidoItem()->textAsset.get(),
              engine::Resources::Load<engine::TextAsset>("Songs/" + song.key + "/Chart"));
    ASSERT_FALSE(core->points.empty());
    RunFor(1.2, kScreenDt);  // the lobby listens to taps from 1 s on
    HGameManager::CallPointerDown();
    ASSERT_TRUE(RunUntil([&] { return core->playState() == PlayState::ePlaying; }, 10)) << Said();

    const RunOfSong run = PlayToResult();
    ASSERT_TRUE(UIHelper::IsShow(UI_GameFinishManager::kViewName)) << Said();
    EXPECT_FALSE(run.failed);
    EXPECT_EQ(Count("run: failed"), 0);
    EXPECT_EQ(Count("run: result of \"" + core->currentAuidoItem()->disName + "\""), 1) << Said();
    EXPECT_EQ(HGameManager::currentLevel(), level + 1);

    int scored = 0, faults = 0;
    for (size_t row = 0; row < core->points.size(); ++row) {
      const Point& p = core->points[row];
      const PointSettingItem* item = types->GetItem(p.pointType);
      if (!item || item->prefab.empty()) continue;  // never placed
      const bool scores = item->score > 0;
      scored += scores;
      const bool damage = item->damge > 0;  // fires only when hit
      const bool ok = run.placed[row] == 1 &&
                      (damage ? run.fired[row] <= 1 : run.fired[row] == 1) &&
                      (!scores || run.collected[row] == 1);
      if (!ok && ++faults <= 5)
        ADD_FAILURE() << "row at " << p.StartTime << " ms, line " << p.line << ", type "
                      << p.pointType << ": placed " << run.placed[row] << ", fired "
                      << run.fired[row] << ", collected " << run.collected[row];
    }
    EXPECT_EQ(faults, 0);
    EXPECT_GT(scored, 0);
    // Every scored point in one unbroken combo.
    EXPECT_EQ(Scoreboard::maxCombo(), scored);
    EXPECT_GT(Scoreboard::score(), 0);

    UI_GameFinishManager::Instance()->View()->OnNextClick();
  }
  EXPECT_EQ(testing_support::LastTracked("game_dead"), nullptr);
}

}  // namespace
}  // namespace song_convert_test
