#include "engine/audio/audio_mixer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_output_sink.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/scene/game_object.h"
#include "support/engine_fixture.h"
#include "support/probe.h"

namespace engine {
namespace {

constexpr int kRate = 8000;
constexpr double kFrame = 1.0 / 60.0;

// A sound device on the virtual clock: it plays `rate` frames a second of what is queued
// (a `speed` other than 1 is a device clock that runs fast or slow), keeping what it played.
class FakeDevice : public AudioOutputSink {
 public:
  int frequency() const override { return kRate; }
  int channels() const override { return 2; }
  int queuedFrames() const override { return static_cast<int>(queue_.size() / 2); }
  void Queue(std::span<const float> v) override { queue_.insert(queue_.end(), v.begin(), v.end()); }
  void ClearQueue() override { queue_.clear(); }
  void SetPaused(bool p) override { paused = p; }

  // Plays `seconds` of the queue (nothing while paused); an empty queue plays silence.
  void Play(double seconds) {
    if (paused) return;
    owed_ += seconds * kRate * speed;
    for (; owed_ >= 1.0; owed_ -= 1.0) {
      float l = 0, r = 0;
      if (!queue_.empty()) {
        l = queue_[0];
        r = queue_[1];
        queue_.erase(queue_.begin(), queue_.begin() + 2);
      }
      left.push_back(l);
      right.push_back(r);
    }
  }

  double speed = 1.0;
  bool paused = false;
  std::vector<float> left, right;

 private:
  std::deque<float> queue_;
  double owed_ = 0;
};

// A mono song of 20 s whose every sample tells its frame: frame f holds f / 1e6, so what the
// device played shows which part of the song it was.
class AudioMixerTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    MakeSong();
  }
  void MakeSong() {
    const int frames = 20 * kRate;
    song = AudioClip::Create("song", frames, 1, kRate);
    std::vector<float> ramp(static_cast<size_t>(frames));
    for (int f = 0; f < frames; ++f) ramp[static_cast<size_t>(f)] = static_cast<float>(f) * 1e-6f;
    ASSERT_TRUE(song->SetData(ramp, 0));
    source = GameObject::New("Music")->AddComponent<AudioSource>();
    source->set_playOnAwake(false);
    source->set_clip(song);
  }

  // One frame of `dt` game seconds while the device plays `played` seconds, then the mixer.
  void Frame(double dt, double played, bool paused = false) {
    world->Frames(1, dt);
    device.Play(played);
    mixer->Update(world->System<AudioSystem>(), paused);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) Frame(kFrame, kFrame);
  }

  // The song frame in the device's last played sample (-1 for silence).
  double HeardFrame() const {
    float v = device.left.back();
    return v > 0 ? v * 1e6 : -1;
  }
  // The song frame the source is at.
  double SourceFrame() const { return source->timeSamples(); }
  // Where the device's played song frames jump by more than a sample.
  int Jumps(size_t from = 0) const {
    int jumps = 0;
    for (size_t i = from + 1; i < device.left.size(); ++i)
      if (std::fabs((device.left[i] - device.left[i - 1]) * 1e6f - 1.0f) > 0.05f) ++jumps;
    return jumps;
  }

  AudioClip* song = nullptr;
  AudioSource* source = nullptr;
  FakeDevice device;
  std::unique_ptr<AudioMixer> mixer = std::make_unique<AudioMixer>(device);
};

TEST_F(AudioMixerTest, TheOutputFollowsTheSourcesPositionWithinOneBuffer) {
  source->Play();
  Frame(kFrame, 0);  // the first frame queues; the device starts with the next
  const size_t start = device.left.size();
  Frames(300);
  EXPECT_EQ(Jumps(start), 0) << "five seconds played seamlessly";
  EXPECT_EQ(mixer->resyncs(), 0);
  EXPECT_NEAR(HeardFrame(), SourceFrame(), mixer->settings().bufferFrames);
  EXPECT_EQ(device.left, device.right) << "a mono clip feeds both channels";
}

TEST_F(AudioMixerTest, DriftBeyondABufferResyncsToTheSource) {
  struct Case {
    const char* name;
    std::function<void()> disturb;
  };
  const Case cases[] = {
      {"a device clock 5% fast",
       [this] {
         device.speed = 1.05;
         Frames(240);
       }},
      {"a stall the game counts as 0.1 s", [this] { Frame(0.1, 0.6); }},
      {"the song clock seeks ahead",
       [this] {
         source->set_timeSamples(10 * kRate);
         Frames(1);
       }},
  };
  for (const Case& c : cases) {
    RestartWorld();
    MakeSong();
    device = FakeDevice();
    mixer = std::make_unique<AudioMixer>(device);
    source->Play();
    Frames(60);
    c.disturb();
    EXPECT_GE(mixer->resyncs(), 1) << c.name;
    // Once the queue written before the resync has played, the device is back on the source.
    Frames(30);
    EXPECT_NEAR(HeardFrame(), SourceFrame(), mixer->settings().bufferFrames) << c.name;
    const int resyncs = mixer->resyncs();
    device.speed = 1.0;
    Frames(60);
    EXPECT_LE(mixer->resyncs() - resyncs, 1) << c.name << ": no resync while in step";
  }
}

TEST_F(AudioMixerTest, OneShotsAreMixedInFromWhenTheyStart) {
  AudioClip* click = AudioClip::Create("click", kRate / 10, 1, kRate);  // 0.1 s of 0.25
  ASSERT_TRUE(click->SetData(std::vector<float>(kRate / 10, 0.25f), 0));
  source->Play();
  Frames(30);
  const size_t before = device.left.size();
  // Played during a frame's update, as the game does.
  auto* trigger = GameObject::New("Trigger")->AddComponent<testing_support::Probe>();
  trigger->onUpdate = [&] {
    source->PlayOneShot(click, 2.0f);
    trigger->set_enabled(false);
  };
  Frames(60);
  // Song plus half a unit: present for 0.1 s of output, starting within a buffer of the call.
  int loud = 0, firstLoud = -1;
  for (size_t i = before; i < device.left.size(); ++i)
    if (device.left[i] > 0.4f) {
      ++loud;
      if (firstLoud < 0) firstLoud = static_cast<int>(i - before);
    }
  EXPECT_EQ(loud, kRate / 10);
  EXPECT_GE(firstLoud, 0);
  EXPECT_LE(firstLoud, mixer->settings().bufferFrames * mixer->settings().buffersAhead + 200);
  EXPECT_EQ(mixer->voiceCount(), 1) << "the one-shot's voice ends with it";
}

TEST_F(AudioMixerTest, LosingFocusHoldsTheOutputAndResumingStartsFromTheSources) {
  source->Play();
  Frames(60);
  // Paused: the device is held and nothing more is queued; the source is paused by the game.
  source->Pause();
  for (int i = 0; i < 30; ++i) Frame(kFrame, kFrame, true);
  EXPECT_TRUE(device.paused);
  const size_t held = device.left.size();
  source->UnPause();
  Frame(kFrame, 0);
  EXPECT_FALSE(device.paused);
  EXPECT_EQ(device.left.size(), held);
  Frames(2);
  // What was queued before the pause was dropped: the first sample now is the source's.
  EXPECT_NEAR(device.left[held] * 1e6, SourceFrame() - 2 * kFrame * kRate, 2);
  EXPECT_EQ(mixer->resyncs(), 0);
}

TEST_F(AudioMixerTest, NothingPlaysWhenNothingSounds) {
  Frames(30);
  for (float v : device.left) ASSERT_EQ(v, 0.0f);
  EXPECT_EQ(mixer->voiceCount(), 0);
  // A muted listener's source keeps its voice, at no volume.
  source->Play();
  source->set_mute(true);
  Frames(30);
  EXPECT_EQ(mixer->voiceCount(), 1);
  for (float v : device.left) ASSERT_EQ(v, 0.0f);
}

}  // namespace
}  // namespace engine
