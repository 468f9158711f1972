/*
 * Plays the loop from the lobby into a run and out again, once by failing and once by finishing
 * the song. Both tests start the first level with a tap, then force the ending through the manager
 * or the song's end time. The outcome is checked in the play state, the visible views, the saved
 * level and the order of the transcript lines.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cold_start_fixture.h"
#include "framework/data/h_save.h"
#include "progression/songs/song_manager.h"
#include "run/core/game_setting.h"
#include "screens/result/ui_game_finish_screen.h"

namespace cold_start_test {
namespace {

// From the cold start into a run of the first level, ads off.
class RunLoopTest : public ColdStartTest {
 protected:
  // Ads are closed before the lobby is reached. The wait before the tap is needed because the
  // lobby ignores taps at first, and the run would then never start.
  void StartFirstRun() {
    GameSetting::Instance()->_closeAds = true;
    ASSERT_TRUE(RunToLobby()) << Joined();
    WaitForLobbyToListen();
    HGameManager::CallPointerDown();
    ASSERT_TRUE(
        RunUntil([] { return GameCore::Instance()->playState() == PlayState::ePlaying; }, 3))
        << Joined();
  }
};

TEST_F(RunLoopTest, AFailStandsTheRunStillAndOffersTheRevive) {
  StartFirstRun();
  RunFor(1, kDt);
  HGameManager::Instance()->Faild("fall");
  EXPECT_EQ(GameCore::Instance()->playState(), PlayState::eFaild);
  ASSERT_TRUE(RunUntil([] { return UIHelper::IsShow("UI_Revive"); }, 5)) << Joined();
  // Checked again once the panel is up: offering the revive must not set the run going by itself.
  EXPECT_EQ(GameCore::Instance()->playState(), PlayState::eFaild);
  EXPECT_TRUE(Said("run: failed, revive offered"));
  EXPECT_EQ(HSave::LoadInt("LastLevel", 1, HSave::SaveType::eGameInfo), 1);  // nothing advanced
}

TEST_F(RunLoopTest, AFinishedSongAdvancesTheLevelAndNextReturnsToTheLobbyOverTheNextSong) {
  StartFirstRun();
  const int level = HGameManager::currentLevel();
  GameCore::Instance()->endTime = 0.5f;  // the song ends half a second in
  ASSERT_TRUE(RunUntil([] { return UIHelper::IsShow("UI_GameFinish"); }, 20)) << Joined();
  EXPECT_FALSE(UIHelper::IsShow("UI_GameScore"));
  EXPECT_EQ(HGameManager::currentLevel(), level + 1);
  EXPECT_EQ(HSave::LoadInt("LastLevel", 1, HSave::SaveType::eGameInfo), level + 1);

  UI_GameFinishManager::Instance()->View()->OnNextClick();
  ASSERT_TRUE(RunUntil(
      [] { return !UIHelper::IsShow("UI_GameFinish") && UIHelper::IsShow("UI_GameLobby"); }, 5))
      << Joined();
  // The lobby being visible does not mean the entry has ended, so the placed song is read after
  // this second wait.
  ASSERT_TRUE(RunUntil([] { return !HGameManager::Instance()->entering(); }, 5));
  EXPECT_EQ(GameCore::Instance()->currentAuidoItem(), SongManager::GetSongItemByLevel(level + 1));
  EXPECT_EQ(GameCore::Instance()->playState(), PlayState::eNon);
  EXPECT_FALSE(UIHelper::IsShow("UI_Loading2"));
  const auto runs = LinesStarting("run: ");
  ASSERT_GE(runs.size(), 5u) << Joined();
  EXPECT_EQ(runs[2].rfind("run: song over ", 0), 0u) << runs[2];
  EXPECT_NE(runs[3].find("saved LastLevel " + std::to_string(level + 1)), std::string::npos)
      << runs[3];
  EXPECT_EQ(runs[4].rfind("run: placed ", 0), 0u) << runs[4];
}

}  // namespace
}  // namespace cold_start_test
