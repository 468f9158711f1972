#pragma once
#include <cstdint>
#include <vector>

#include "engine/audio/audio_voice.h"

namespace engine {

class AudioOutputSink;
class AudioSystem;

// Feeds an output with what the world's sources play. The sources' positions stay the
// engine's (they move with its clock, and the run's song clock with them); the output follows
// them: each voice is written on from where it was, so the sound is seamless, unless what the
// output will play next is more than one buffer away from where the voice will be by then, and
// then it jumps there (a resync). One-shots play whole, as late as the queue makes them. Runs
// on the main thread once a frame, after the frame's updates; it keeps the output a few
// buffers ahead.
class AudioMixer {
 public:
  struct Settings {
    int bufferFrames = 1024;  // the drift allowed and the unit of writing
    int buffersAhead = 2;     // how much stays queued
  };

  explicit AudioMixer(AudioOutputSink& sink) : AudioMixer(sink, Settings{}) {}
  AudioMixer(AudioOutputSink& sink, Settings settings);

  // Mixes the system's voices up to the queue's target. While `paused` (the app lost focus or
  // was put in the background) the output is held; on resuming, what was queued before is
  // dropped and the voices start again where their sources are.
  void Update(const AudioSystem& system, bool paused);
  // The same with the voices given (tests, other mixers).
  void Update(const std::vector<AudioVoice>& voices, bool paused);

  int resyncs() const { return resyncs_; }
  int voiceCount() const { return static_cast<int>(states_.size()); }
  const Settings& settings() const { return settings_; }

 private:
  struct VoiceState {
    uint64_t key = 0;
    const AudioClip* clip = nullptr;
    double cursor = 0;  // the clip frame the next written output frame plays
    bool seen = false;
  };
  VoiceState& StateFor(const AudioVoice& voice, double expected);
  void MixVoice(const AudioVoice& voice, VoiceState& state, int frames);

  AudioOutputSink& sink_;
  Settings settings_;
  std::vector<VoiceState> states_;
  std::vector<AudioVoice> voices_;
  std::vector<float> mix_;
  bool paused_ = false;
  int resyncs_ = 0;
};

}  // namespace engine
