#pragma once
#include <span>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_journal.h"
#include "engine/audio/audio_voice.h"
#include "engine/audio/fft_window.h"
#include "engine/scene/behaviour.h"

namespace engine {

// Plays a clip. Headless, the play position moves with unscaled time × pitch at the start of each
// frame; a clip that does not loop stops at its end. Disabling the source stops it; enabling it
// plays the clip when playOnAwake is set.
class AudioSource : public Behaviour {
  ENGINE_OBJECT(AudioSource, Behaviour)

  static void RegisterMethods(MethodTable& t);
  void Fields(FieldVisitor& v) override;
  void OnEnable() override;
  void OnDisable() override;

  AudioClip* clip() const { return clip_.get(); }
  // A different clip stops the source.
  void set_clip(AudioClip* clip);

  // Plays from the start; a stopped source that was seeked plays from there.
  void Play();
  // Like Play, after `delay` unscaled seconds (isPlaying is true while waiting).
  void PlayDelayed(float delay);
  void Pause();
  void UnPause();
  // Stops the clip and every one-shot, and rewinds.
  void Stop();
  bool isPlaying() const { return playing_ && !paused_; }
  bool isPaused() const { return paused_; }

  // Plays `clip` over whatever is playing, with its own position, at volume × volumeScale.
  void PlayOneShot(AudioClip* clip, float volumeScale = 1.0f);
  int oneShotCount() const { return static_cast<int>(oneShots_.size()); }

  // Play position in seconds and in sample frames. Seeks are clamped to the clip.
  float time() const;
  double timeAsDouble() const;
  void set_time(float seconds);
  int timeSamples() const;
  void set_timeSamples(int samples);

  float volume() const { return volume_; }
  void set_volume(float v);
  float pitch() const { return pitch_; }
  void set_pitch(float p);
  bool loop() const { return loop_; }
  void set_loop(bool v) { loop_ = v; }
  bool mute() const { return mute_; }
  void set_mute(bool v) { mute_ = v; }
  bool playOnAwake() const { return playOnAwake_; }
  void set_playOnAwake(bool v) { playOnAwake_ = v; }
  // Kept for the window backend; headless playback does not use them.
  int priority = 128;
  float panStereo = 0.0f;
  float spatialBlend = 0.0f;
  bool ignoreListenerPause = false;
  bool ignoreListenerVolume = false;

  // The last out.size() output values of `channel` up to the play position (the clip and the
  // one-shots, at the source's volume); zeros while nothing plays.
  void GetOutputData(std::span<float> out, int channel) const;
  void GetOutputData(std::vector<float>& out, int channel) const {
    GetOutputData(std::span<float>(out), channel);
  }
  // The spectrum of the last 2 × out.size() output values of `channel`: bin k is at
  // k × frequency / (2 × out.size()) Hz. The size must be a power of two from 64 to 8192.
  void GetSpectrumData(std::span<float> out, int channel, FFTWindow window) const;
  void GetSpectrumData(std::vector<float>& out, int channel, FFTWindow window) const {
    GetSpectrumData(std::span<float>(out), channel, window);
  }

  // Called by the audio system once per frame.
  void AdvancePlayback(double unscaledDelta, bool listenerPaused);
  // Appends what this source sounds now (nothing while paused, waiting or muted by the
  // listener's pause), at the listener's volume unless it ignores it.
  void CollectVoices(std::vector<AudioVoice>& out, float listenerVolume, bool listenerPaused) const;

 private:
  struct OneShot {
    Ref<AudioClip> clip;
    double position = 0;
    float volumeScale = 1;
    uint32_t id = 0;
  };
  bool CanPlay(const char* what) const;
  void StartPlaying(double delay, bool restart);
  void Seek(double frames);
  void Record(AudioAction action, const AudioClip* clip, double position) const;
  int ClipChannel(const AudioClip& clip, int channel) const;
  float Gain() const { return mute_ ? 0.0f : volume_; }

  Ref<AudioClip> clip_;
  float volume_ = 1.0f;
  float pitch_ = 1.0f;
  bool loop_ = false;
  bool mute_ = false;
  bool playOnAwake_ = true;

  bool playing_ = false;
  bool paused_ = false;
  double delay_ = 0;     // unscaled seconds before a delayed play starts
  double position_ = 0;  // in sample frames, fractional with pitch
  std::vector<OneShot> oneShots_;
  uint32_t nextShotId_ = 1;  // 0 is the source's own clip
};

}  // namespace engine
