/*
 * Drives a run core through its states, from preparation through start, play, pause, failure,
 * revival and finish, and checks what each transition sends out. The fixture's ordered log shows
 * the events, notifications and screens, while the analytics records are checked separately. Time
 * moves only in frames of 0.125 s, so expected times can be counted in frames. A run begins with a
 * 5 s lead-in before song time zero, which is why many tests act while the song time is still
 * negative.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/app/screen.h"
#include "progression/scoring/scoreboard.h"
#include "run/core/run_core_fixture.h"
#include "run/map/map_core.h"

namespace run_core_test {
namespace {

// Keeps the player exactly on the road at the current song time, so that a run goes on to its end
// unless a test interferes. The two-second song replaces the fixture's longer one to keep full
// runs short.
class RunStatesTest : public RunCoreTest {
 protected:
  void SetUp() override {
    RunCoreTest::SetUp();
    // Uses SongTimeNow because the player is moved before the core updates, when the core's own
    // time is still one frame old. The offset is added to the road height, so a negative value
    // puts the player under the road.
    player.follow = [this] {
      const float t = SongTimeNow();
      return engine::Vector3(0, GameCore::TimeToYPos(t) + below, GameCore::TimeToZpos(t));
    };
    song = MakeSong("Short Song", kChart, 2);  // ends 2 s into the song
    // Two of three stars are reached by the song's end.
    song->UseCommonCoin = false;
    // The finish is reported with two stars, which fits 0.5 and 1.0 being reached and 1.5 not.
    song->coinSetting.cupNode = {0.5f, 1.0f, 1.5f};
    song->coinSetting.softMax = 1;
  }
  // Frames until the song has ended and the finish has begun.
  void PlayToTheEnd() {
    // A failed ASSERT leaves only this helper; the calling test carries on.
    ASSERT_TRUE(world->RunUntil([&] { return core->playState() == PlayState::eFinish; }, 200, kDt));
  }
  float below = 0;  // how far the player is under the road
};

TEST_F(RunStatesTest, OneRunRaisesItsPhasesInOrder) {
  log.lines.clear();
  PrepareAndStart();
  // The song's map was built and its window moves with the run.
  ASSERT_TRUE(MapCore::mapItems());
  EXPECT_EQ(MapCore::mapItems()->size(), 1u);
  EXPECT_TRUE(MapCore::LoopRunning());
  EXPECT_EQ(engine::GarbageCollector::Mode(), engine::GCMode::Disabled);
  const int collects = engine::GarbageCollector::CollectCount();
  PlayToTheEnd();
  // Automatic collection is off during play, and the finish makes exactly one collection without
  // turning it back on.
  EXPECT_EQ(engine::GarbageCollector::CollectCount(), collects + 1);
  EXPECT_EQ(engine::GarbageCollector::Mode(), engine::GCMode::Disabled);
  // Three seconds are 24 frames of 0.125 s. After 23 the result screen must not be there yet, and
  // the next frame brings it.
  Frames(23);  // the finish animation lasts 3 s
  EXPECT_EQ(log.lines.back(), "global:GameFinish");
  Frames(1);
  // The chart's four rows follow two header lines, hence the 4 in both read events. In the start
  // and finish phases the player is told before the core's own event goes out.
  EXPECT_EQ(log.lines, (Lines{
                           "finishline.InitFinishLine:Short Song",
                           "OnGameInit_Pre",
                           "points.NewPlacedList",
                           "OnPrePointReaded:4",
                           "OnPointReaded:4",
                           "player.OnGameInit",
                           "OnGameInit",
                           "msg:GameStart",
                           "global:GameStart",
                           "player.OnGameStart_Pre",
                           "OnGameStart_Pre",
                           "player.OnGameStart",
                           "OnGameStart",
                           "player.OnGameFinish:0",
                           "OnGameFinish:0",
                           "msg:GameFinish",
                           "global:GameFinish",
                           "view:UI_GameFinish",
                       }));
  EXPECT_EQ(Records("game_"), (Lines{"game_play", "game_finish"}));
  const testing_support::TrackedRecord* play = LastRecord("game_play");
  EXPECT_EQ(play->properties["song_id"], "Short Song");
  EXPECT_EQ(play->properties["character_id"], "1");
  const testing_support::TrackedRecord* finish = LastRecord("game_finish");
  EXPECT_FLOAT_EQ(finish->properties["process"].get<float>(), 1);
  EXPECT_EQ(finish->properties["star"], 2);
  EXPECT_EQ(finish->properties["break"], false);
  // The 5 s lead-in and the 2 s song alone make 7000 ms.
  EXPECT_GT(finish->properties["game_duration"].get<int64_t>(), 7000);
  // Points were built and updated every playing frame at the song time in ms.
  EXPECT_EQ(pointsLink.built.front(), 0);  // the first look-ahead at the song's start offset
  EXPECT_EQ(pointsLink.built[1], -5000 + 125);
  EXPECT_EQ(pointsLink.built.back(), 2000);
}

TEST_F(RunStatesTest, AFinishLineTakesOverAnUnbrokenFinish) {
  std::vector<bool> handedOver;
  // With a handler registered, the core hands the finish over once, with false for unbroken, and
  // does not open the result screen itself. The analytics record is still written.
  GameCore::GameFinishBreak() += H_Action<bool>([&](bool b) { handedOver.push_back(b); });
  PrepareAndStart();
  PlayToTheEnd();
  // Forty frames are 5 s, well past the 3 s animation, so the screen would have shown by now.
  Frames(40);
  EXPECT_EQ(handedOver, std::vector<bool>{false});
  EXPECT_EQ(LogFrom("view:UI_GameFinish"), Lines{});
  EXPECT_EQ(core->playState(), PlayState::eFinish);
  EXPECT_EQ(Records("game_finish"), Lines{"game_finish"});
}

TEST_F(RunStatesTest, ABrokenFinishGoesStraightToTheScoreBoard) {
  PrepareAndStart();
  Frames(4);
  core->Faild("damage");
  log.lines.clear();
  // A broken finish is accepted after a failure and skips the finish animation: the state is eNon
  // as soon as the call returns.
  core->GameFinish(true);
  // The score board's flow ran at once: a broken run, replayed without the result screen.
  EXPECT_TRUE(Scoreboard::breakGame());
  EXPECT_EQ(Scoreboard::waitHandleSongItem(), song);
  EXPECT_EQ(core->playState(), PlayState::eNon);
  // The replay of the same song begins behind the second loading screen.
  EXPECT_EQ(log.lines, (Lines{"player.OnGameFinish:1", "OnGameFinish:1", "view:UI_Loading2"}));
  Frames(40);
  EXPECT_EQ(Records("game_finish"), Lines{});
  // The run has ended: a second finish would pay it out again.
  core->GameFinish(false);
  Frames(40);
  // The log was cleared before the first finish, so a count of one covers both calls.
  EXPECT_EQ(std::count(log.lines.begin(), log.lines.end(), "OnGameFinish:1"), 1);
  EXPECT_EQ(std::count(log.lines.begin(), log.lines.end(), "OnGameFinish:0"), 0);
  EXPECT_TRUE(Scoreboard::breakGame());
}

TEST_F(RunStatesTest, TransitionsOutsideTheirStatesDoNothing) {
  Prepare(song);
  EXPECT_EQ(core->playState(), PlayState::eNon);
  core->Pause();
  core->Continue(false);
  core->Revive("ad");
  EXPECT_EQ(core->playState(), PlayState::eNon);
  // LogFrom returns everything from the first match on, so an empty result means no notification
  // was sent at all.
  EXPECT_EQ(LogFrom("msg:"), Lines{});

  core->GameStart(song);
  core->GameStart(song);  // a second start while the first is under way
  ASSERT_TRUE(world->RunUntil([&] { return core->playState() == PlayState::ePlaying; }, 50, kDt));
  Frames(8);
  core->GameStart(song);
  core->Continue(false);
  Frames(8);
  // Two blocks of 8 frames give 2 s. The refused start and the stray Continue in between must not
  // have reset or shifted the timer.
  EXPECT_FLOAT_EQ(core->realTimer, 2);
  EXPECT_EQ(Records("game_play"), Lines{"game_play"});
  core->Pause();
  core->Pause();
  EXPECT_EQ(Records("game_pause"), Lines{"game_pause"});
  Lines notes;
  for (const std::string& line : log.lines)
    if (line.rfind("msg:", 0) == 0) notes.push_back(line);
  EXPECT_EQ(notes, (Lines{"msg:GameStart", "msg:GamePause"}));
  // Qualified because the fixture's own log member hides the engine log of the base class.
  EXPECT_TRUE(EngineTest::log->Contains(engine::LogType::Warning, "GameStart refused"));
}

TEST_F(RunStatesTest, FailAndReviveCarryThePlayerBackOntoTheRoad) {
  PrepareAndStart();
  Frames(8);
  // The rows are sorted by time into 500, 1000, 2000 and 3000, so index 1 is the point at 1000 ms.
  core->Faild("damage", &core->points[1]);
  EXPECT_EQ(LastRecord("game_dead")->properties["song_time"], 1000);  // the point's time
  EXPECT_EQ(LastRecord("game_dead")->properties["dead_reason"], "damage");
  EXPECT_EQ(testing_support::TrackedUserProperties()["total_faild"], 1);
  log.lines.clear();
  // Without this the held player would be put back on the road each frame. The position and the
  // flags set below are deliberately off, so that the resets by Revive can be seen.
  player.follow = nullptr;
  player.set_position(engine::Vector3(0.7f, -30, 12));
  player.mover->lockInput = true;
  player.mover->transitionTimer = 1;
  core->Revive("ad");
  EXPECT_EQ(core->playState(), PlayState::ePlaying);
  EXPECT_FLOAT_EQ(player.position().x, 0);
  // Revive keeps the distance travelled, recentres the player sideways and sets it 1 above the
  // road height at that distance.
  EXPECT_FLOAT_EQ(player.position().y, GameCore::ZToYPos(12) + 1);
  EXPECT_FLOAT_EQ(player.position().z, 12);
  EXPECT_FLOAT_EQ(player.mover->ySpeed, -10);
  // Revived invincible, with the input unlocked and no animation transition pending.
  EXPECT_FLOAT_EQ(player.mover->InvincibleTime, 5);
  EXPECT_FALSE(player.mover->lockInput);
  EXPECT_FLOAT_EQ(player.mover->transitionTimer, 0);
  EXPECT_EQ(log.lines, (Lines{"msg:GameContinue", "player.OnRevive", "msg:Revive"}));
  EXPECT_EQ(LastRecord("click_revive_success")->properties["type"], "ad");
  // A revival sends the GameContinue notification but is recorded under its own analytics name,
  // not as a continue.
  EXPECT_EQ(Records("game_continue"), Lines{});
}

TEST_F(RunStatesTest, FallingBelowTheRoadFailsTheRunOnce) {
  PrepareAndStart();
  Frames(4);
  EXPECT_EQ(core->playState(), PlayState::ePlaying);
  // Exactly on the road height is not a fall, as the frames before show; slightly beneath it is.
  below = -0.01f;
  Frames(1);
  EXPECT_EQ(core->playState(), PlayState::eFaild);
  EXPECT_EQ(LastRecord("game_dead")->properties["dead_reason"], "fall");
  // Five frames of 125 ms have been played. The value counts from the start of the run, since the
  // song time is still in its lead-in at about -4375 ms.
  EXPECT_EQ(LastRecord("game_dead")->properties["song_time"], 625);
  Frames(4);
  // The player stays under the road for four more frames, but the failure is recorded once.
  EXPECT_EQ(Records("game_dead"), Lines{"game_dead"});
}

TEST_F(RunStatesTest, AFallInTheFrameTheSongEndsDoesNotUndoTheFinish) {
  PrepareAndStart();
  // The song has reached its 2 s end when the player drops, so the finish and the fall compete;
  // the finish has to win.
  ASSERT_TRUE(world->RunUntil([&] { return core->GetTrackTime() >= 2; }, 200, kDt));
  below = -5;
  Frames(1);
  EXPECT_EQ(core->playState(), PlayState::eFinish);
  EXPECT_EQ(Records("game_dead"), Lines{});
}

TEST_F(RunStatesTest, ABlowAfterTheFinishDoesNotFailTheRun) {
  PrepareAndStart();
  PlayToTheEnd();
  core->Faild("damage", &core->points[0]);
  EXPECT_EQ(core->playState(), PlayState::eFinish);
  EXPECT_EQ(Records("game_dead"), Lines{});
  EXPECT_EQ(LogFrom("player.OnGameFaild"), Lines{});
  // 25 frames are 3.125 s, enough for the 3 s animation, so the ignored blow has not held up the
  // result screen.
  Frames(25);
  EXPECT_EQ(LogFrom("view:UI_GameFinish"), Lines{"view:UI_GameFinish"});
}

TEST_F(RunStatesTest, APendingHapticPlaysOnceInThePlayingFrame) {
  PrepareAndStart();
  core->hapticType = HapticType::Heavy;
  // Three frames but one haptic: the request is reset to None once played.
  Frames(3);
  EXPECT_EQ(haptics.played, std::vector<HapticType>{HapticType::Heavy});
  EXPECT_EQ(core->hapticType, HapticType::None);
}

TEST_F(RunStatesTest, StartStopsAtTheFirstMissingPiece) {
  // No song.
  Prepare(song);
  // A null song is turned away without an error record, which is why the list below holds just two
  // messages.
  core->GameStart(nullptr);
  Frames(8);
  // No clip once the song's audio has been looked for: silent.
  auto silent = MakeSong("Silent", kChart, 0);
  core->GameStart(silent);
  Frames(8);
  // No player.
  player.Remove();
  Frames(1);
  core->GameStart(song);
  Frames(8);
  EXPECT_EQ(core->playState(), PlayState::eNon);
  Lines errors;
  for (const testing_support::TrackedRecord& r : testing_support::TrackedEvents())
    if (r.name == "commonerror") errors.push_back(r.properties["ErrorMessage"].get<std::string>());
  EXPECT_EQ(errors,
            (Lines{"PlayCon => AudioItem Is null", "PlayCon => MovePlayer.Instance Is null"}));
  // Nothing was left half-started: the run still starts.
  player.Make(log);
  core->GameStart(song);
  EXPECT_TRUE(world->RunUntil([&] { return core->playState() == PlayState::ePlaying; }, 50, kDt));
}

TEST_F(RunStatesTest, ClearResetsTheRunButKeepsItsState) {
  PrepareAndStart();
  // 48 frames are 6 s, so the run is past its lead-in and one second into the song when it fails.
  Frames(48);
  core->Faild("fall");
  log.lines.clear();
  core->Clear();
  EXPECT_EQ(core->playState(), PlayState::eFaild);
  EXPECT_EQ(core->playTime, 0);
  EXPECT_EQ(core->realTimer, 0);
  EXPECT_EQ(core->timer, 0);
  EXPECT_EQ(core->AudioClipTime, -1);
  EXPECT_EQ(core->AudioClipTimeInt, -1);
  EXPECT_EQ(source->clip(), nullptr);
  EXPECT_EQ(source->timeSamples(), 0);
  // Listeners to OnGameClear run after the points have been recycled and the jumps forgotten.
  EXPECT_EQ(log.lines, (Lines{"points.RecycleAll", "points.ClearJumps", "OnGameClear"}));
}

TEST_F(RunStatesTest, AdsFollowThePlayerAndTheSwitches) {
  // The cases show the precedence: without a player the answer is true whatever the switches say;
  // then _closeAds or AutoMove turns ads off; only after that does OpenAds decide.
  struct Case {
    bool player, closeAds, autoMove, openAds, expected;
  };
  for (Case c : {Case{false, true, true, false, true},
                 {true, true, false, true, false},
                 {true, false, true, true, false},
                 {true, false, false, true, true},
                 {true, false, false, false, false}}) {
    if (!c.player) player.Remove();
    // The first case removes the player, so the next one has to make a new one.
    if (c.player && !player.mover) player.Make(log);
    GameSetting::Instance()->_closeAds = c.closeAds;
    GameSetting::Instance()->AutoMove = c.autoMove;
    GameSetting::Instance()->OpenAds = c.openAds;
    EXPECT_EQ(GameCore::OpenAds(), c.expected) << c.player << c.closeAds << c.autoMove << c.openAds;
  }
}

}  // namespace
}  // namespace run_core_test
