/*
 * Runs a song through the run core frame by frame and checks that its clock, the audio source and
 * the tracked events agree. The clock counts run time in `realTimer`; song time is that less the
 * start delay, so it begins negative and the music starts when it reaches zero. Pause, fail,
 * revive and backgrounding are called between batches of frames, and each check compares the clock
 * before and after. The last test seeks directly and reads the errors that are tracked when a
 * song, a clip or an audio source is absent.
 */
#include <gtest/gtest.h>

#include "engine/audio/audio_system.h"
#include "run/core/run_core_fixture.h"

namespace run_core_test {
namespace {

class SongClockTest : public RunCoreTest {
 protected:
  void SetUp() override {
    RunCoreTest::SetUp();
    // The player keeps to the road, so no fall ends the run.
    player.follow = [this] {
      // The clock is read anew on each call, and height and distance come from the same reading,
      // so the point lies on the road at any song time, negative ones included.
      const float t = SongTimeNow();
      return engine::Vector3(0, GameCore::TimeToYPos(t), GameCore::TimeToZpos(t));
    };
  }
  // Counts Play entries in the audio journal whose clip name equals the song's `disName`; sounds
  // with another clip name do not count.
  int Plays() const {
    int plays = 0;
    for (const auto& e : world->System<engine::AudioSystem>().journal())
      plays += e.action == engine::AudioAction::Play && e.clip == song->disName;
    return plays;
  }
  // Gives the messages in the order they were tracked. The list grows through a test, so a later
  // check has to name the earlier messages again.
  std::vector<std::string> ErrorMessages() const {
    std::vector<std::string> out;
    for (const testing_support::TrackedRecord& r : testing_support::TrackedEvents())
      if (r.name == "commonerror") out.push_back(r.properties["ErrorMessage"].get<std::string>());
    return out;
  }
};

TEST_F(SongClockTest, MusicStartsOnceWhenSongTimeReachesZero) {
  struct Case {
    float delay;
    int framesBefore;  // frames whose run time stays below the delay
    float seek;        // start offset 2 s plus the overshoot
  };
  // Frames last 0.125 s, so 39 of them give 4.875 s, below both delays, and the 40th gives 5 s.
  // With a delay of 5 that is an exact hit and the source starts at 2.0 s; with 4.9 it overshoots
  // by 0.1 s, and the source has to start at 2.1 s to stay in step with the clock.
  for (Case c : {Case{5, 39, 2.0f}, {4.9f, 39, 2.1f}}) {
    SCOPED_TRACE(c.delay);
    GameSetting::Instance()->GameStartDelayTime = c.delay;
    song->startTime = 2000;
    core->Clear();
    PrepareAndStart();
    EXPECT_FLOAT_EQ(core->GetTrackTime(), -c.delay);
    // Counting from here keeps a Play entry of the previous pass out of the difference taken
    // below.
    const int playsBefore = Plays();
    Frames(c.framesBefore);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_LT(core->GetTrackTime(), 0);
    Frames(1);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_NEAR(source->time(), c.seek, 1e-3);
    EXPECT_FLOAT_EQ(core->AudioClipTime, 18);
    EXPECT_EQ(core->AudioClipTimeInt, 18000);
    // Also when a frame lands exactly on the delay, the next one does not start it again.
    Frames(3);
    EXPECT_EQ(Plays() - playsBefore, 1);
    // Three more frames add 0.375 s to both: the source stands at 2.375 s in the first pass while
    // song time, which leaves out the 2 s start offset, is 0.375 s.
    EXPECT_NEAR(source->time(), c.seek + 3 * kDt, 1e-3);
    EXPECT_NEAR(core->GetTrackTime(), c.seek - 2 + 3 * kDt, 1e-4);
    // The run is failed and finished here, so the next pass clears and prepares the core after an
    // ended run.
    core->Faild("fall");
    core->GameFinish(true);
  }
}

TEST_F(SongClockTest, ClockStandsStillWhilePausedOrFailed) {
  PrepareAndStart();
  Frames(8);
  EXPECT_FLOAT_EQ(core->realTimer, 1);

  // Eight frames have brought the run to 1 s, which is song time -4 with the delay of 5. The pause
  // keeps that moment in `playTime`, and the eight frames after it must add nothing.
  core->Pause();
  EXPECT_EQ(core->playState(), PlayState::ePause);
  EXPECT_FLOAT_EQ(core->playTime, 1);
  EXPECT_FLOAT_EQ(core->GetRealTime(), 0);
  ASSERT_NE(LastRecord("game_pause"), nullptr);
  // The pause event gives the run time in milliseconds as text with a decimal, while the death
  // event below gives it as a number: 1 s is "1000.0" there and 2 s is 2000 here.
  EXPECT_EQ(LastRecord("game_pause")->properties["time"], "1000.0");
  EXPECT_EQ(LastRecord("game_pause")->properties["song_name"], "Test Song");
  Frames(8);
  EXPECT_FLOAT_EQ(core->realTimer, 1);
  EXPECT_FLOAT_EQ(core->GetTrackTime(), -4);

  core->Continue(false);
  Frames(8);
  EXPECT_FLOAT_EQ(core->realTimer, 2);

  core->Faild("fall");
  EXPECT_EQ(core->playState(), PlayState::eFaild);
  EXPECT_FLOAT_EQ(core->playTime, 2);
  ASSERT_NE(LastRecord("game_dead"), nullptr);
  EXPECT_EQ(LastRecord("game_dead")->properties["song_time"], 2000);
  EXPECT_EQ(LastRecord("game_dead")->properties["dead_reason"], "fall");
  Frames(8);
  EXPECT_FLOAT_EQ(core->realTimer, 2);

  core->Revive("ad");
  EXPECT_EQ(core->playState(), PlayState::ePlaying);
  // Of the 40 frames run so far 24 were played, so the run stands at 3 s and song time at -2 s.
  Frames(8);
  EXPECT_FLOAT_EQ(core->realTimer, 3);
  EXPECT_FLOAT_EQ(core->GetTrackTime(), -2);
}

TEST_F(SongClockTest, MusicFollowsPauseFailAndRevive) {
  PrepareAndStart();
  // 48 frames are 6 s of run time, less the delay of 5 s.
  Frames(48);  // one second of music
  ASSERT_TRUE(source->isPlaying());
  core->Pause();
  EXPECT_TRUE(source->isPaused());
  Frames(4);
  core->Continue(false);
  EXPECT_TRUE(source->isPlaying());
  Frames(2);
  core->Faild("damage");
  EXPECT_TRUE(source->isPaused());
  Frames(4);
  core->Revive("free");
  // The source is checked right after Continue, but Revive gets one frame first. By then 51 frames
  // were played, 6.375 s, so song time is 1.375 s; the eight frames spent paused or failed have
  // moved neither the clock nor the source.
  Frames(1);
  EXPECT_TRUE(source->isPlaying());
  // The audio position is the start offset plus song time all along.
  EXPECT_NEAR(source->time(), core->GetTrackTime(), 1e-3);
}

TEST_F(SongClockTest, BackgroundPausesTheRunAndStopsTheGameDuration) {
  PrepareAndStart();
  Frames(4);
  core->OnApplicationPause(true);
  EXPECT_EQ(core->playState(), PlayState::ePause);
  const int64_t duration = core->gameTimeStopwatch.ElapsedMilliseconds();
  Frames(16);
  EXPECT_EQ(core->gameTimeStopwatch.ElapsedMilliseconds(), duration);
  core->OnApplicationPause(false);
  EXPECT_EQ(core->playState(), PlayState::ePause);  // stays paused on return
  // The stopwatch runs again once the application is back, although the run is still paused: eight
  // frames add 1000 ms. It is the background that stops it, not the pause.
  Frames(8);
  EXPECT_EQ(core->gameTimeStopwatch.ElapsedMilliseconds(), duration + 1000);
}

TEST_F(SongClockTest, SeekingGivesTheSongsClipOrReportsWhatIsMissing) {
  // The song's clip is handed to a source that has none.
  core->set_currentAuidoItem(song);
  // Seeking to 2.5 s lands on sample 2500, so the test clip has 1000 samples a second.
  core->SetTrackTime(2.5f);
  EXPECT_EQ(source->clip(), song->audioClip.get());
  EXPECT_EQ(source->timeSamples(), 2500);

  // With neither a clip on the source nor a current song there is nothing to take a clip from: the
  // position stays 0 and one error is tracked.
  source->set_clip(nullptr);
  core->set_currentAuidoItem(nullptr);
  core->SetTrackTime(1);
  EXPECT_EQ(source->timeSamples(), 0);

  // A length of 0 makes a song without a clip, so the lookup gets one step further than before and
  // the error names the song.
  auto silent = MakeSong("Silent", kChart, 0);
  core->set_currentAuidoItem(silent);
  core->SetTrackTime(1);
  EXPECT_EQ(source->clip(), nullptr);
  EXPECT_EQ(ErrorMessages(), (Lines{"CurrentAuidoItem Null", "AuidoItem.AudioClip Null :Silent"}));

  // A run core whose object has no audio source.
  auto* bare = engine::GameObject::New("Bare")->AddComponent<GameCore>();
  // `audioSource()` is static, and after this init it is null for the whole class. The case
  // therefore comes after those that need the fixture's source. The single seek below tracks two
  // errors.
  GameTools::StartToolCoroutine(bare->Init_GameCore());
  ASSERT_EQ(GameCore::audioSource(), nullptr);
  bare->SetTrackTime(1);
  EXPECT_EQ(ErrorMessages(), (Lines{"CurrentAuidoItem Null", "AuidoItem.AudioClip Null :Silent",
                                    "audioSource Null", "Get AudioSource Faild"}));
}

}  // namespace
}  // namespace run_core_test
