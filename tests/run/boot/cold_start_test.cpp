#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "cold_start_fixture.h"
#include "engine/app/app_state.h"
#include "engine/app/screen.h"
#include "engine/platform/debug_console.h"
#include "engine/platform/java_ad_helper.h"
#include "engine/scene/game_object.h"
#include "framework/tasks/game_tools.h"
#include "progression/songs/song_manager.h"
#include "run/core/game_setting.h"
#include "services/ads/open_ad_manager.h"
#include "services/analytics/data_manager.h"
#include "support/analytics_probe.h"
#include "ui/overlays/ui_tip_bar_screen.h"

namespace cold_start_test {
namespace {

TEST_F(ColdStartTest, ProgressRisesThroughTheStartUpAndTheSixScreensPreloadInOrder) {
  ASSERT_TRUE(RunToLobby()) << Joined();
  // The start-up's milestones in order, and the bar never goes back.
  const std::vector<float> milestones = {0.01f, 0.02f, 0.05f, 0.07f, 0.09f, 0.12f,
                                         0.15f, 0.25f, 0.4f,  0.8f,  1.0f};
  auto at = progress.begin();
  for (float milestone : milestones) {
    at = std::find(at, progress.end(), milestone);
    ASSERT_NE(at, progress.end()) << "missing, or out of order: " << milestone;
  }
  for (auto it = progress.begin() + 1; it < progress.end(); ++it)
    EXPECT_GE(*it, *(it - 1)) << "after " << *(it - 1);
  // The scene load moves the bar between 0.4 and 0.8.
  EXPECT_TRUE(
      std::any_of(progress.begin(), progress.end(), [](float p) { return p > 0.4f && p < 0.8f; }));
  EXPECT_EQ(
      LinesStarting("boot: preloaded "),
      (std::vector<std::string>{"boot: preloaded UI_Wait", "boot: preloaded UI_Loading",
                                "boot: preloaded UI_Touch", "boot: preloaded UI_GameLobby",
                                "boot: preloaded UI_TipBar", "boot: preloaded UI_GameScore"}));
  // A first launch: nothing saved "user_type".
  EXPECT_TRUE(DataManager::FirstGame());
  EXPECT_FALSE(UIHelper::IsShow("UI_Loading"));
  for (const std::string& error : log->Messages(engine::LogType::Error)) {
    EXPECT_EQ(error.find("HGameManager"), std::string::npos) << error;
    EXPECT_EQ(error.find("MainStart"), std::string::npos) << error;
  }
}

TEST_F(ColdStartTest, TheLobbysOpeningReportsTheEntryIntoTheGame) {
  ASSERT_TRUE(RunToLobby()) << Joined();
  const testing_support::TrackedRecord* entry = testing_support::LastTracked("enter_game_success");
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(entry->properties["page"], "UI_GameLobby");
}

// The screen never dims during play; the debug console starts only when the run settings ask,
// and the Java ad helper gets the activity only on Android.
TEST_F(ColdStartTest, TheStartUpKeepsTheScreenAwakeAndStartsTheConsoleAndHelperOnlyWhenDue) {
  struct Case {
    bool openDebug;
    engine::RuntimePlatform platform;
  };
  const Case cases[] = {{false, engine::RuntimePlatform::Android},
                        {true, engine::RuntimePlatform::LinuxPlayer}};
  bool first = true;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.openDebug);
    if (!first) {
      RestartWorld();
      ASSERT_NO_FATAL_FAILURE(Boot());
    }
    first = false;
    engine::App().platform = c.platform;
    GameSetting* setting = GameSetting::Instance();
    ASSERT_NE(setting, nullptr);
    setting->OpenDebug = c.openDebug;
    ASSERT_TRUE(RunToLobby()) << Joined();
    EXPECT_EQ(engine::Screen::sleepTimeout(), engine::SleepTimeout::NeverSleep);
    EXPECT_EQ(engine::DebugConsole::started(), c.openDebug);
    EXPECT_EQ(engine::JavaAdHelper::hasActivity(), c.platform == engine::RuntimePlatform::Android);
  }
}

// Quitting from the lobby over a placed run (the player and the lobby both listening to the
// game flow manager) tears everything down without an error.
TEST_F(ColdStartTest, QuittingFromTheListeningLobbyLogsNoError) {
  ASSERT_TRUE(RunToLobby()) << Joined();
  WaitForLobbyToListen();
  log->Clear();
  RestartWorld();
  EXPECT_EQ(log->Messages(engine::LogType::Error), std::vector<std::string>{});
}

TEST_F(ColdStartTest, TheLobbyOpensOverAPlacedRunNoSoonerThanTheMinimumWait) {
  boot->minWaitTime = 3;  // longer than the scene load
  float placedAt = -1, lobbyAt = -1;
  std::string placedSong;
  GameCore::OnGameInit() += H_Action<>([&] {
    placedAt = engine::Time::realtimeSinceStartup();
    placedSong = GameCore::Instance()->currentAuidoItem()->disName;
  });
  UIHelper::RegisterViewOpen("UI_GameLobby",
                             H_Action<>([&] { lobbyAt = engine::Time::realtimeSinceStartup(); }));
  ASSERT_TRUE(RunToLobby()) << Joined();

  ASSERT_GE(placedAt, 0);
  EXPECT_EQ(placedSong, SongManager::GetSongItemByLevel(HGameManager::currentLevel())->disName);
  EXPECT_GE(placedAt - boot->startTime, 3.0f);
  EXPECT_GE(lobbyAt - placedAt, 1.0f);  // the lobby waits a second over the placed run
  EXPECT_EQ(GameCore::Instance()->playState(), PlayState::eNon);
}

TEST_F(ColdStartTest, ATapOnTheRoadStartsThePlacedRunAndTheLobbyMakesWayForTheHud) {
  ASSERT_TRUE(RunToLobby()) << Joined();
  HGameManager::CallPointerDown();  // too early: the lobby is not listening yet
  Step(2, kDt);
  EXPECT_EQ(GameCore::Instance()->playState(), PlayState::eNon);

  WaitForLobbyToListen();
  HGameManager::CallPointerDown();
  ASSERT_TRUE(RunUntil([] { return GameCore::Instance()->playState() == PlayState::ePlaying; }, 3))
      << Joined();
  EXPECT_TRUE(UIHelper::IsShow("UI_GameScore"));
  EXPECT_FALSE(UIHelper::IsShow("UI_GameLobby"));
  EXPECT_EQ(HGameManager::lastLevel(), HGameManager::currentLevel());
  const std::string song = "\"" + GameCore::Instance()->currentAuidoItem()->disName + "\"";
  EXPECT_EQ(
      LinesStarting("run: "),
      (std::vector<std::string>{"run: placed " + song, "run: playing " + song + " at level 1"}));
}

TEST_F(ColdStartTest, AStartWithoutAClipTipsAndLeavesTheRunWaitingInTheLobby) {
  ASSERT_TRUE(RunToLobby()) << Joined();
  WaitForLobbyToListen();
  // The lobby found the audio present and showed the HUD; by the start the clip is gone.
  auto song = GameCore::Instance()->currentAuidoItem();
  UIHelper::ShowView("UI_GameScore", 0);
  song->audioClip = nullptr;
  HGameManager::Instance()->GameStart(song);
  RunFor(1, kDt);
  EXPECT_EQ(GameCore::Instance()->playState(), PlayState::eNon);
  EXPECT_FALSE(UIHelper::IsShow("UI_GameScore"));
  EXPECT_TRUE(UIHelper::IsShow("UI_GameLobby"));
  auto* tipBar = world->FindObjectOfType<UI_TipBarView>();
  ASSERT_TRUE(tipBar && tipBar->text);
  EXPECT_EQ(tipBar->text->text(), "Download failed");
}

// A song still marked as downloading holds the entry behind the wait panel; the entry polls
// every half second and goes on, clearing the mark, once the song's audio is present.
TEST_F(ColdStartTest, APlayEntryWaitsForARunningDownloadUntilTheAudioIsPresent) {
  ASSERT_TRUE(RunToLobby()) << Joined();
  RunFor(1.5, kDt);  // the cold start's own loading view has gone
  auto song = GameCore::Instance()->currentAuidoItem();
  std::shared_ptr<SongState> state = SongManager::GetSongState(song);
  ASSERT_TRUE(state && SongManager::HasClip(song));
  state->downloading = true;
  const float start = engine::Time::realtimeSinceStartup();
  HGameManager::Instance()->StartPlayGame_Normal(song);
  RunFor(0.3, kDt);
  EXPECT_FALSE(UIHelper::IsShow("UI_Loading2"));
  EXPECT_TRUE(state->downloading);
  ASSERT_TRUE(RunUntil([] { return UIHelper::IsShow("UI_Loading2"); }, 2)) << Joined();
  EXPECT_GE(engine::Time::realtimeSinceStartup() - start, 0.5f);
  EXPECT_FALSE(state->downloading);
  ASSERT_TRUE(RunUntil(
      [] { return !HGameManager::Instance()->entering() && !UIHelper::IsShow("UI_Loading2"); }, 5));
  EXPECT_TRUE(UIHelper::IsShow("UI_GameLobby"));
}

TEST_F(ColdStartTest, TwoEntriesInOneFramePrepareOneRun) {
  ASSERT_TRUE(RunToLobby()) << Joined();
  int placed = 0;
  GameCore::OnGameInit() += H_Action<>([&] { ++placed; });
  HGameManager* manager = HGameManager::Instance();
  auto song = SongManager::GetSongItemByLevel(HGameManager::currentLevel());
  manager->StartPlayGame_Normal(song);
  manager->StartPlayGame_Normal(song);
  ASSERT_TRUE(RunUntil([manager] { return manager->entering(); }, 3));
  ASSERT_TRUE(RunUntil([manager] { return !manager->entering(); }, 5));
  RunFor(1, kDt);
  EXPECT_EQ(placed, 1);
  EXPECT_TRUE(log->Contains(engine::LogType::Warning, "EnterGame ignored"));
  EXPECT_TRUE(UIHelper::IsShow("UI_GameLobby"));
  EXPECT_FALSE(UIHelper::IsShow("UI_Loading2"));
}

}  // namespace
}  // namespace cold_start_test
