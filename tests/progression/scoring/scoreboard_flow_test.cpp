/*
 * Plays whole runs against the real score board and checks what the player sees, what is tracked
 * and what is saved. A run is prepared from a catalogue song, its points are touched, and the
 * clock is moved on with PlayTo or Frames. From there it goes through fail, revive or finish, and
 * the level step and best score follow only from a finished run. Other tests call the board's
 * entry points directly to cover the level step, the best-score rule and the coin price.
 * Notifications, screens and the clock share one world, so the order of steps matters.
 */
#include <gtest/gtest.h>

#include "engine/time/time.h"
#include "progression/scoring/scoreboard_fixture.h"
#include "run/presentation/camera_pos_manager.h"
#include "run/presentation/smooth_follower.h"
#include "run/v11/game_core_v11.h"

namespace scoring_test {
namespace {

class ScoreboardFlowTest : public ScoreboardTest {
 protected:
  void SetUp() override {
    // The base set-up comes first: it writes the pack from which InstallFinishlines loads its
    // template, and builds the run core whose finish-line link the manager takes over.
    ScoreboardTest::SetUp();
    manager = InstallFinishlines();
    ASSERT_NE(manager, nullptr);
    auto* main = engine::GameObject::New("Main");
    auto* followerObject = engine::GameObject::New("PlayerFollower");
    followerObject->transform()->SetParent(main->transform());
    follower = followerObject->AddComponent<SmoothFollower>();
    camera = engine::GameObject::New("Camera")->AddComponent<CameraPosManager>();
  }
  // Lines of the log that a player would see: notifications and screens.
  Lines Seen() const {
    Lines out;
    for (const std::string& line : log.lines)
      if (line.rfind("msg:", 0) == 0 || line.rfind("view:", 0) == 0) out.push_back(line);
    return out;
  }
  // Needs the row's point to be on the road already. The assertion leaves only this helper, so the
  // test itself goes on after a failure.
  void Touch(size_t row) {
    ASSERT_NE(Row(row).instance, nullptr) << row;
    Row(row).instance->Trigger();
  }
  std::shared_ptr<SongState> State() { return SongManager::GetSongState(song); }

  FinishlineManager* manager = nullptr;
  SmoothFollower* follower = nullptr;
  CameraPosManager* camera = nullptr;
};

TEST_F(ScoreboardFlowTest, AScriptedRunScoresFailsIsRevivedAndFinishesThroughTheRunOut) {
  song = CatalogueSong(kLevelSong,
                       {"256,,500,0,,,1,", "256,,1000,0,,,1,", "256,,1500,0,,,1,", "0,,2000,0,,,1,",
                        "256,,2500,0,,,2,", "256,,4000,0,,,1,"},
                       6);
  PrepareAndStart();
  ASSERT_NE(manager->currentFinishline, nullptr);
  EXPECT_EQ(manager->currentKey, "Common");
  // Drops the start-up's messages, so that Seen() later holds only what the run itself produced.
  log.lines.clear();

  PlayTo(0);
  // Touching is not scoring: the points are touched at 0, yet the row at 2000 ms pays out only
  // after the combo break sent at 1750 ms.
  for (size_t row = 0; row < 5; ++row) Touch(row);
  PlayTo(1750);
  Scoreboard::ComboBreak();
  PlayTo(2750);
  // 15 + 15 + 2 x 15 (combo 3 is above the table's 2), then after the break 1.2 x 10 off-lane.
  EXPECT_FLOAT_EQ(Scoreboard::score(), 72);
  // The row at 2500 ms gives the coin and leaves score and combo alone, so only the row at 2000 ms
  // counts after the break.
  EXPECT_EQ(Scoreboard::combo(), 1);
  EXPECT_EQ(Scoreboard::maxCombo(), 3);
  EXPECT_EQ(Scoreboard::gameinCoin(), 1);

  core->Faild("damage");
  // A frame is 0.125 s, so 15 frames make 1.875 s and the next one reaches the 2 s.
  Frames(15);
  EXPECT_EQ(LogOf("view:UI_Revive"), Lines{});
  Frames(1);  // the fail animation's 2 s
  EXPECT_EQ(LogOf("view:UI_Revive"), Lines{"view:UI_Revive"});
  EXPECT_FALSE(Scoreboard::revived());
  Scoreboard::Revive("ad");
  EXPECT_TRUE(Scoreboard::revived());
  EXPECT_EQ(core->playState(), PlayState::ePlaying);

  PlayTo(3000);
  Touch(5);
  PlayTo(4000);
  // 72 + 15 = 87: the revive kept both the score and the combo of 1.
  EXPECT_FLOAT_EQ(Scoreboard::score(), 87);  // combo 2 again: no multiple

  // The song ends at 6 s; the run-out takes over and hands over after 3 s.
  ASSERT_TRUE(world->RunUntil([&] { return core->playState() == PlayState::eFinish; }, 200, kDt));
  const float handOver = engine::Time::time();
  const float startZ = follower->transform()->position().z;
  // With the follower switched off, the distance measured below comes from the finish staging and
  // not from ordinary following.
  EXPECT_FALSE(follower->active);
  ASSERT_TRUE(world->RunUntil([&] { return !LogOf("view:UI_GameFinish").empty(); }, 100, kDt));
  // 24 frames make exactly 3 s, which is not yet past the limit, so the screen comes with the
  // 25th. The distance still amounts to 3 s of running, 30 units.
  EXPECT_FLOAT_EQ(engine::Time::time() - handOver, 3.125f);  // 25 frames: the first past 3 s
  // The runner kept the base speed of the song's end; the camera closed in on it.
  EXPECT_NEAR(follower->transform()->position().z - startZ, 10 * 3.0, 1e-3);
  EXPECT_GT(camera->lastLookAtVector3.z, 0);

  // Compares the full sequence, so order counts as well: each scored point sends status, combo and
  // then score, and the revive screen comes before the fail message. The score messages carry the
  // gain and not the total: 15 + 15 + 30 + 12 + 15 = 87.
  EXPECT_EQ(Seen(), (Lines{"msg:ScoreStatus3",
                           "msg:OnGameComboUpdate",
                           "msg:OnGameScoreUpdate:15.00",
                           "msg:ScoreStatus3",
                           "msg:OnGameComboUpdate",
                           "msg:OnGameScoreUpdate:15.00",
                           "msg:ScoreStatus3",
                           "msg:OnGameComboUpdate",
                           "msg:OnGameScoreUpdate:30.00",
                           "msg:OnGameComboBreak",
                           "msg:ScoreStatus2",
                           "msg:OnGameComboUpdate",
                           "msg:OnGameScoreUpdate:12.00",
                           "msg:OnGameInCoinUpdate",
                           "view:UI_Revive",
                           "msg:GameFaild",
                           "msg:GameContinue",
                           "msg:Revive",
                           "msg:ScoreStatus3",
                           "msg:OnGameComboUpdate",
                           "msg:OnGameScoreUpdate:15.00",
                           "msg:GameFinish",
                           "view:UI_GameFinish"}));

  // The level advanced, with the prompt of level 2; best score and stars were kept and written.
  EXPECT_EQ(Scoreboard::FinishLevel(), 1);
  // FinishLevel keeps the level that was played, while currentLevel has already moved on.
  EXPECT_EQ(HGameManager::currentLevel(), 2);
  // The pack lists level 2 for the music shop and level 3 for the car, so only the first prompt is
  // due.
  EXPECT_TRUE(GameCore_V11::Prompts().showMusicShop);
  EXPECT_FALSE(GameCore_V11::Prompts().showHeroAltas_Car);
  EXPECT_EQ(core->playState(), PlayState::eNon);
  EXPECT_TRUE(Scoreboard::newBestScore());
  EXPECT_FLOAT_EQ(State()->bestScore, 87);
  // The last star node lies at 1.0 x 0.9 of the song, so a song played to its end earns all three.
  EXPECT_EQ(State()->cupCount, 3);
  // Reading the files back shows that the values were written and not just changed in memory.
  const json info = SavedFile(HSave::GameInfoPath());
  EXPECT_EQ(info["IntDic"]["LastLevel"], 2);
  const json states = SavedFile(HSave::SongStatePath());
  EXPECT_FLOAT_EQ(states["SongStateDic"][kLevelSong]["bestScore"].get<float>(), 87);
  EXPECT_EQ(states["SongStateDic"][kLevelSong]["cupCount"], 3);
  EXPECT_EQ(Records("click_revive"), Lines{"click_revive_success"});
  const json properties = testing_support::TrackedUserProperties();
  EXPECT_EQ(properties["total_revive"], 1);
  EXPECT_EQ(properties["total_revive_adv"], 1);
  EXPECT_FALSE(properties.contains("total_revive_coin"));
  EXPECT_EQ(properties["total_star"], 3);  // the stars gained over the saved 0
}

TEST_F(ScoreboardFlowTest, AClosedFailEndsTheRunBrokenAndAdvancesNothing) {
  song = CatalogueSong(kLevelSong, {"256,,500,0,,,1,"}, 6);
  PrepareAndStart();
  PlayTo(0);
  Touch(0);
  PlayTo(1000);
  core->Faild("fall");
  Frames(16);
  ASSERT_EQ(LogOf("view:UI_Revive"), Lines{"view:UI_Revive"});
  Scoreboard::GameFaildOnNext();
  // The flag is set here too, although nobody was brought back, so it does not tell a revive from
  // a closed fail screen.
  EXPECT_TRUE(Scoreboard::revived());
  EXPECT_TRUE(Scoreboard::breakGame());
  EXPECT_EQ(Scoreboard::waitHandleSongItem(), song);
  EXPECT_EQ(core->playState(), PlayState::eNon);
  // The same song is entered again behind the second loading screen.
  EXPECT_EQ(LogOf("view:").back(), "view:UI_Loading2");
  // 40 frames are 5 s, longer than the run-out needs to bring up its result screen, so a late one
  // would be noticed.
  Frames(40);
  // No staging, no result screen, no level step and nothing of the run saved.
  EXPECT_TRUE(follower->active);
  EXPECT_EQ(LogOf("view:UI_GameFinish"), Lines{});
  EXPECT_EQ(HGameManager::currentLevel(), 1);
  EXPECT_FLOAT_EQ(State()->bestScore, 0);
  EXPECT_EQ(State()->cupCount, 0);
  // Holds when the dictionary is missing as well as when it lacks this song; the first test keeps
  // the second from looking up a missing key.
  EXPECT_FALSE(SavedFile(HSave::SongStatePath()).contains("SongStateDic") &&
               SavedFile(HSave::SongStatePath())["SongStateDic"].contains(kLevelSong));
}

// (level, finished song, "_SongLoop") -> level afterwards; the catalogue's levels are
// Level Song, Second Song, Third Song, Level Song.
struct LevelStepCase {
  int level;
  const char* song;
  bool loop;
  int after;
};

TEST_F(ScoreboardFlowTest, OnlyTheCurrentLevelsSongAdvancesTheLevelUpToTheLast) {
  // Only the first two cases advance. The others stay put for a song of another level, for
  // looping, for the last level 4, and for 9, which lies beyond the table.
  const LevelStepCase cases[] = {
      {1, kLevelSong, false, 2}, {2, "Second Song", false, 3}, {1, "Second Song", false, 1},
      {1, kLevelSong, true, 1},  {4, kLevelSong, false, 4},    {9, kLevelSong, false, 9},
  };
  for (const LevelStepCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.level) + " " + c.song + (c.loop ? " loop" : ""));
    HGameManager::set_currentLevel(c.level);
    HSave::SaveBool("_SongLoop", c.loop, HSave::SaveType::eGameInfo);
    // Puts in a value no case expects, so a number left by the previous case cannot pass for a
    // fresh write.
    HSave::SaveInt("LastLevel", -1, HSave::SaveType::eGameInfo);
    Scoreboard::SkipLevel(SongManager::GetSongItem(c.song));
    EXPECT_EQ(Scoreboard::FinishLevel(), c.level);
    EXPECT_EQ(HGameManager::currentLevel(), c.after);
    // "LastLevel" is written, advanced or not, with the record's file.
    EXPECT_EQ(SavedFile(HSave::GameInfoPath())["IntDic"]["LastLevel"], c.after);
  }
  // Reaching levels 2 and 3 in the first two cases raised these prompts, and the later cases do
  // not take them back.
  EXPECT_TRUE(GameCore_V11::Prompts().showMusicShop);
  EXPECT_TRUE(GameCore_V11::Prompts().showHeroAltas_Car);
  EXPECT_FALSE(GameCore_V11::Prompts().showBossInfo);
}

TEST_F(ScoreboardFlowTest, AnEqualScoreIsANewBestAndALowerOneKeepsTheBest) {
  song = CatalogueSong(kLevelSong, {}, 6);
  PrepareAndStart();
  State()->bestScore = 50;
  State()->cupCount = 2;  // stars of an earlier run: overwritten, not kept as a best
  for (const auto& [score, best, isNew] : {std::tuple{50.0f, 50.0f, true}, {20.0f, 50.0f, false}}) {
    // The callback uses up the finished state, so each round has to set it again along with the
    // song it should handle.
    core->set_playState(PlayState::eFinish);
    // Cleared because the first round sets it, which would spoil the check for false in the
    // second.
    Scoreboard::newBestScore() = false;
    Scoreboard::score() = score;
    Scoreboard::breakGame() = false;
    Scoreboard::waitHandleSongItem() = song;
    Scoreboard::InterstitialCallback();
    EXPECT_FLOAT_EQ(State()->bestScore, best);
    EXPECT_EQ(Scoreboard::newBestScore(), isNew);
    EXPECT_EQ(State()->cupCount, 0);  // the run has just begun: no star reached
  }
  EXPECT_FALSE(testing_support::TrackedUserProperties().contains("total_star"));
  // Acts only once per finished run.
  Scoreboard::score() = 99;
  Scoreboard::InterstitialCallback();
  EXPECT_FLOAT_EQ(State()->bestScore, 50);
}

TEST_F(ScoreboardFlowTest, ACoinReviveTakesThePriceOrShowsTheToastWhenTooPoor) {
  song = CatalogueSong(kLevelSong, {}, 6);
  PrepareAndStart();
  std::vector<std::string> toasts;
  H_UIFramework::UIManager::ShowTipCallBack() +=
      H_Action<std::string>([&](std::string t) { toasts.push_back(t); });
  core->Faild("fall");
  // One coin short of the price of 300: the run stays failed, the coins stay, and one toast
  // appears.
  HGameManager::set_GameCoin(299);
  Scoreboard::ReviveFormCoin();
  EXPECT_EQ(core->playState(), PlayState::eFaild);
  EXPECT_EQ(toasts.size(), 1u);
  EXPECT_EQ(HGameManager::GameCoin(), 299);
  HGameManager::set_GameCoin(300);
  // The refused try left the fail open, so the same run can still be revived once the coins
  // suffice.
  Scoreboard::ReviveFormCoin();
  EXPECT_EQ(core->playState(), PlayState::ePlaying);
  EXPECT_EQ(HGameManager::GameCoin(), 0);
  // Each try tracks a click and only the paid one adds a success, which makes three records.
  EXPECT_EQ(Records("click_revive"),
            (Lines{"click_revive", "click_revive", "click_revive_success"}));
  EXPECT_EQ(LastRecord("click_revive")->properties["type"], "coin");
  EXPECT_EQ(testing_support::TrackedUserProperties()["total_revive_coin"], 1);
  EXPECT_FALSE(testing_support::TrackedUserProperties().contains("total_revive_adv"));
}

}  // namespace
}  // namespace scoring_test
