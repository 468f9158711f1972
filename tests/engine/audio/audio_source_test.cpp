/*
 * Exercises the play position of an audio source: how seeks set it, how frames move it on, and
 * what pausing, looping, stopping and delays do to it. The fixture gives each test one source
 * holding a one-second clip, and time passes just through Step, so an expected position is a
 * number of frames divided by 60. A test sets the source up, starts it, steps, then reads the
 * position back in samples or seconds. Where the order of events matters, it also reads the audio
 * system's journal or the captured log.
 */
#include <gtest/gtest.h>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/scene/game_object.h"
#include "engine/time/time.h"
#include "support/engine_fixture.h"

namespace {
using engine::AudioAction;
using engine::AudioClip;
using engine::AudioSource;

// One step is a 60th of a second, so 15 steps are 0.25 s and 60 steps play the fixture's clip to
// its end at pitch 1.
constexpr double kFrame = 1.0 / 60.0;

class AudioSourceTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    clip = AudioClip::Create("second", 44100, 1, 44100);  // 1 s
    go = engine::GameObject::New("Music");
    source = go->AddComponent<AudioSource>();
    source->set_clip(clip);
  }
  // Reduces the journal to its actions, so a test can compare their order without the frame, clip
  // and position of each entry.
  std::vector<AudioAction> Actions() const {
    std::vector<AudioAction> out;
    for (const auto& e : world->System<engine::AudioSystem>().journal()) out.push_back(e.action);
    return out;
  }

  AudioClip* clip = nullptr;
  engine::GameObject* go = nullptr;
  AudioSource* source = nullptr;
};

// The game seeks with samples = frequency × seconds, truncated; both setters land there.
TEST_F(AudioSourceTest, SeekBySamplesAndBySeconds) {
  for (int frequency : {44100, 48000, 22050}) {
    AudioClip* c = AudioClip::Create("c", frequency * 2, 2, frequency);
    source->set_clip(c);
    for (float seconds : {0.0f, 0.25f, 0.73f, 1.337f, 1.9999f}) {
      SCOPED_TRACE(std::to_string(frequency) + " Hz, " + std::to_string(seconds) + " s");
      // Truncation shows at 22050 Hz and 0.25 s: the product 5512.5 becomes sample 5512.
      const int samples = static_cast<int>(static_cast<float>(frequency) * seconds);
      source->set_timeSamples(samples);
      EXPECT_EQ(source->timeSamples(), samples);
      EXPECT_NEAR(source->time(), static_cast<double>(samples) / frequency, 1e-6);
      source->set_time(seconds);
      EXPECT_EQ(source->timeSamples(), samples);
      // After set_time the exact seconds are kept, not the sample rounded down: sample 5512 at
      // 22050 Hz is 0.249977 s, which would miss 0.25 by more than the tolerance.
      EXPECT_NEAR(source->time(), seconds, 1e-6);
    }
  }
  // Each clip lasts two seconds, so even 1.9999 s is in range and no seek above may warn.
  EXPECT_EQ(log->Count(engine::LogType::Warning), 0);
  source->set_timeSamples(-10);
  EXPECT_EQ(source->timeSamples(), 0);
  source->set_time(5.0f);
  // The source still holds the clip of the loop's last pass, at 22050 Hz, so the highest valid
  // sample is 44099.
  EXPECT_EQ(source->timeSamples(), 22050 * 2 - 1);  // clamped into the clip
  EXPECT_EQ(log->Count(engine::LogType::Warning), 2);
}

// The position follows unscaled time × pitch: a paused game (time scale 0) keeps its music.
TEST_F(AudioSourceTest, PositionAdvancesWithUnscaledTimeAndPitch) {
  engine::Time::set_timeScale(0.0f);
  for (float pitch : {1.0f, 0.5f, 1.5f}) {
    SCOPED_TRACE(pitch);
    source->set_pitch(pitch);
    // From the second pass on the source is still playing here, and Play has to take it back to
    // sample 0.
    source->Play();
    EXPECT_EQ(source->timeSamples(), 0);  // nothing has played within the frame of the call
    Step(30, kFrame);
    EXPECT_TRUE(source->isPlaying());
    // Thirty frames are 0.5 s of real time: pitch 1.5 gives 0.75 s or sample 33075, pitch 0.5
    // gives 0.25 s or sample 11025. Neither reaches the end of the clip.
    EXPECT_NEAR(source->time(), 0.5 * pitch, 1e-5);
    EXPECT_EQ(source->timeSamples(), static_cast<int>(22050 * pitch));
  }
  // Scaled time never moved, so the positions above cannot have come from it.
  EXPECT_EQ(engine::Time::time(), 0.0f);
}

TEST_F(AudioSourceTest, PauseHoldsThePositionAndUnPauseResumes) {
  source->Play();
  Step(15, kFrame);
  source->Pause();
  EXPECT_FALSE(source->isPlaying());
  Step(30, kFrame);
  EXPECT_NEAR(source->time(), 0.25, 1e-5);
  source->UnPause();
  EXPECT_TRUE(source->isPlaying());
  Step(15, kFrame);
  EXPECT_NEAR(source->time(), 0.5, 1e-5);

  // The listener's pause holds every source that does not ignore it.
  engine::AudioListener::set_pause(true);
  Step(30, kFrame);
  EXPECT_NEAR(source->time(), 0.5, 1e-5);
  source->ignoreListenerPause = true;
  Step(15, kFrame);
  EXPECT_NEAR(source->time(), 0.75, 1e-5);
  // The listener's pause and the flag that ignores it leave no entries; the journal holds just the
  // calls made on the source itself.
  EXPECT_EQ(Actions(), (std::vector<AudioAction>{AudioAction::Play, AudioAction::Pause,
                                                 AudioAction::UnPause}));
}

TEST_F(AudioSourceTest, LoopingWrapsAndOtherwiseStopsAtTheEnd) {
  source->set_loop(true);
  source->Play();
  // 75 frames are 1.25 s, which wraps once round the one-second clip to 0.25 s.
  Step(75, kFrame);
  EXPECT_TRUE(source->isPlaying());
  EXPECT_NEAR(source->time(), 0.25, 1e-5);

  source->set_loop(false);
  source->Play();  // restarts
  EXPECT_EQ(source->timeSamples(), 0);
  // 59 frames reach about 0.983 s, still inside the clip; the next one reaches 1 s and ends it.
  Step(59, kFrame);
  EXPECT_TRUE(source->isPlaying());
  Step(1, kFrame);
  EXPECT_FALSE(source->isPlaying());
  EXPECT_EQ(source->timeSamples(), 0);
  const auto& journal = world->System<engine::AudioSystem>().journal();
  ASSERT_FALSE(journal.empty());
  EXPECT_EQ(journal.back().action, AudioAction::Ended);
  EXPECT_EQ(journal.back().clip, "second");
  // The end is recorded in the very frame that reaches it, not one frame later.
  EXPECT_EQ(journal.back().frame, engine::Time::frameCount());
  // The entry keeps the position where the clip ended, although the source itself is back at 0 by
  // now.
  EXPECT_EQ(journal.back().ToString(), "Ended Music clip=second at=1.000");
}

TEST_F(AudioSourceTest, PlayStartsFromASeekMadeWhileStoppedAndPlayDelayedWaits) {
  source->set_time(0.5f);
  source->Play();
  // Six frames add 0.1 s to the 0.5 s set before Play.
  Step(6, kFrame);
  EXPECT_NEAR(source->time(), 0.6, 1e-5);
  source->Play();  // while playing: from the start
  EXPECT_EQ(source->timeSamples(), 0);

  source->Stop();
  source->PlayDelayed(0.5f);
  // A source waiting out its delay already counts as playing. The 30 frames below use up exactly
  // that delay, so the position only starts to move after them.
  EXPECT_TRUE(source->isPlaying());
  Step(30, kFrame);
  EXPECT_EQ(source->timeSamples(), 0);
  Step(15, kFrame);
  EXPECT_NEAR(source->time(), 0.25, 1e-5);
}

TEST_F(AudioSourceTest, OneShotsKeepTheirOwnPositions) {
  // 22050 samples at 44100 Hz last 0.5 s, or 30 frames.
  AudioClip* half = AudioClip::Create("half", 22050, 1, 44100);
  source->PlayOneShot(half);
  Step(15, kFrame);
  source->PlayOneShot(clip, 0.5f);
  EXPECT_EQ(source->oneShotCount(), 2);
  EXPECT_FALSE(source->isPlaying());  // one-shots do not make the source play
  // "half" has now had its 30 frames, while the one-second clip started 15 frames later and has 45
  // to go; the 50 frames below finish it.
  Step(15, kFrame);
  EXPECT_EQ(source->oneShotCount(), 1);  // "half" ended
  Step(50, kFrame);
  EXPECT_EQ(source->oneShotCount(), 0);

  source->PlayOneShot(nullptr);
  EXPECT_TRUE(log->Contains(engine::LogType::Warning, "null"));
  source->PlayOneShot(half);
  // Stop drops running one-shots as well.
  source->Stop();
  EXPECT_EQ(source->oneShotCount(), 0);
}

TEST_F(AudioSourceTest, EnablingPlaysOnAwakeAndDisablingStops) {
  source->Play();
  Step(3, kFrame);
  source->set_enabled(false);
  EXPECT_FALSE(source->isPlaying());
  // Play on a disabled source leaves it stopped and logs a warning.
  source->Play();
  EXPECT_FALSE(source->isPlaying());
  EXPECT_TRUE(log->Contains(engine::LogType::Warning, "disabled"));
  source->set_enabled(true);  // playOnAwake
  EXPECT_TRUE(source->isPlaying());

  source->set_playOnAwake(false);
  // Activating the object again would start the source just as enabling does, if playOnAwake were
  // still on.
  go->SetActive(false);
  go->SetActive(true);
  EXPECT_FALSE(source->isPlaying());

  // Destroying the clip under a playing source stops it without harm.
  source->Play();
  // The fixture's clip pointer must not be used after this call.
  engine::Object::DestroyImmediate(clip);
  Step(1, kFrame);
  EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, OutputDataIsTheClipBeforeThePlayPosition) {
  std::vector<float> ramp(44100);
  // A ramp gives each sample its own value, so a read that is off by one sample fails the
  // comparison.
  for (size_t i = 0; i < ramp.size(); ++i) ramp[i] = static_cast<float>(i) / 44100.0f;
  clip->SetData(ramp, 0);
  std::vector<float> out(4);
  source->GetOutputData(out, 0);
  EXPECT_EQ(out, std::vector<float>(4, 0.0f));  // nothing plays

  source->set_volume(0.5f);
  source->set_timeSamples(1000);
  source->Play();
  source->GetOutputData(out, 0);
  // At position 1000 the four values are samples 996 to 999, oldest first, scaled by the volume.
  for (int k = 0; k < 4; ++k)
    EXPECT_FLOAT_EQ(out[static_cast<size_t>(k)], 0.5f * ramp[static_cast<size_t>(996 + k)]);
  source->GetOutputData(out, 1);  // a mono clip feeds every channel
  EXPECT_FLOAT_EQ(out[3], 0.5f * ramp[999]);
  source->set_mute(true);
  source->GetOutputData(out, 0);
  EXPECT_EQ(out, std::vector<float>(4, 0.0f));
}

}  // namespace
