/*
 * Keeps the play state of one source: a main clip with a fractional position in sample frames,
 * plus a list of one-shots that each have their own position. Play, Pause, Stop and Seek only
 * change that state and journal the action through the audio system. Time passes in
 * AdvancePlayback, which the system calls at the start of a frame. CollectVoices then describes
 * the current sounds for an output to mix, while GetOutputData and GetSpectrumData read the clips'
 * samples directly, ending at the current position.
 */
#include "engine/audio/audio_source.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_spectrum.h"
#include "engine/audio/audio_system.h"
#include "engine/core/fields.h"
#include "engine/core/log.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"

namespace engine {

ENGINE_REGISTER(AudioSource);

namespace {
// Positions accumulate fractional advances; a hair of slack keeps exact sample boundaries exact.
constexpr double kFrameSlack = 1e-6;

AudioSystem& Audio() { return World::Current().System<AudioSystem>(); }

// Adds `gain` × the `count` frames of `channel` that end at `position` into out.
void AddWindow(const AudioClip& clip, double position, bool wrap, int channel, float gain,
               std::span<float> out) {
  const int64_t frames = clip.samples();
  if (frames == 0 || gain == 0.0f) return;
  // The end is exclusive: at position 100 a window of 64 covers frames 36 to 99.
  const int64_t end = static_cast<int64_t>(std::floor(position + kFrameSlack));
  const int64_t count = static_cast<int64_t>(out.size());
  for (int64_t k = 0; k < count; ++k) {
    int64_t frame = end - count + k;
    if (frame < 0) {
      if (!wrap) continue;
      // The remainder keeps the sign in C++, so it is shifted up and reduced again: with 10
      // frames, -13 gives -3, then 7.
      frame = ((frame % frames) + frames) % frames;
    }
    out[static_cast<size_t>(k)] += gain * clip.Sample(static_cast<int>(frame), channel);
  }
}
}  // namespace

void AudioSource::RegisterMethods(MethodTable& t) {
  t.Add("Play", &AudioSource::Play);
  t.Add("Pause", &AudioSource::Pause);
  t.Add("UnPause", &AudioSource::UnPause);
  t.Add("Stop", &AudioSource::Stop);
  // A member pointer carries no default arguments, so the lambda supplies the call with
  // volumeScale left at 1.
  t.AddBinding({"PlayOneShot", ArgKind::Object, [](Object& o, const MethodArg& a) {
                  static_cast<AudioSource&>(o).PlayOneShot(detail::ArgAs<AudioClip*>(a));
                }});
}

// Visits the settings but not the play state, and reaches the members directly, without the
// clamping of the setters.
void AudioSource::Fields(FieldVisitor& v) {
  Super::Fields(v);
  v("clip", clip_);
  v("volume", volume_);
  v("pitch", pitch_);
  v("loop", loop_);
  v("mute", mute_);
  v("playOnAwake", playOnAwake_);
  v("priority", priority);
  v("panStereo", panStereo);
  v("spatialBlend", spatialBlend);
  v("ignoreListenerPause", ignoreListenerPause);
  v("ignoreListenerVolume", ignoreListenerVolume);
}

void AudioSource::OnEnable() {
  Audio().Add(*this);
  // Play goes through CanPlay, so isActiveAndEnabled must already be true at this point.
  if (playOnAwake_ && clip_) Play();
}

void AudioSource::OnDisable() {
  Stop();
  Audio().Remove(*this);
}

void AudioSource::set_clip(AudioClip* clip) {
  if (clip == clip_.get()) return;
  // Comes before the new clip is assigned, so that the Stop entry names the old one. A paused
  // source still has playing_ set and is stopped too.
  if (playing_) Stop();
  clip_ = clip;
  position_ = 0;
}

bool AudioSource::CanPlay(const char* what) const {
  if (!isActiveAndEnabled()) {
    Log::Warning(std::string("AudioSource.") + what + " on '" + name() +
                     "': a disabled or inactive source cannot play",
                 this);
    return false;
  }
  return true;
}

void AudioSource::Record(AudioAction action, const AudioClip* clip, double position) const {
  Audio().Record(*this, action, clip, position);
}

void AudioSource::StartPlaying(double delay, bool restart) {
  if (!CanPlay(delay > 0 ? "PlayDelayed" : "Play")) return;
  if (!clip_) return;  // nothing to play, as on any device
  // A position that is not zero on a stopped source comes from a seek and is kept; playing again
  // over a running or paused clip rewinds.
  if (restart || playing_ || paused_) position_ = 0;
  playing_ = true;
  paused_ = false;
  delay_ = std::max(0.0, delay);
  if (delay > 0)
    Record(AudioAction::PlayDelayed, clip_.get(), delay_);
  else
    Record(AudioAction::Play, clip_.get(), timeAsDouble());
}

void AudioSource::Play() { StartPlaying(0, false); }

void AudioSource::PlayDelayed(float delay) { StartPlaying(delay, false); }

void AudioSource::Pause() {
  if (!playing_ || paused_) return;
  paused_ = true;
  Record(AudioAction::Pause, clip_.get(), timeAsDouble());
}

void AudioSource::UnPause() {
  if (!paused_) return;
  paused_ = false;
  Record(AudioAction::UnPause, clip_.get(), timeAsDouble());
}

void AudioSource::Stop() {
  // Taken before the state is cleared. Stopping an idle source adds no journal entry, but still
  // drops a position set by a seek.
  bool wasActive = playing_ || paused_ || !oneShots_.empty();
  playing_ = paused_ = false;
  delay_ = 0;
  position_ = 0;
  oneShots_.clear();
  if (wasActive) Record(AudioAction::Stop, clip_.get(), 0);
}

void AudioSource::PlayOneShot(AudioClip* clip, float volumeScale) {
  if (!clip) {
    Log::Warning("AudioSource.PlayOneShot on '" + name() + "': the clip is null", this);
    return;
  }
  if (!CanPlay("PlayOneShot")) return;
  // Each call adds an entry, so the same clip can overlap itself; the id tells the copies apart in
  // CollectVoices.
  oneShots_.push_back({Ref<AudioClip>(clip), 0.0, std::max(0.0f, volumeScale), nextShotId_++});
  Record(AudioAction::PlayOneShot, clip, 0);
}

double AudioSource::timeAsDouble() const {
  AudioClip* c = clip_.get();
  return c && c->frequency() > 0 ? position_ / c->frequency() : 0.0;
}

float AudioSource::time() const { return static_cast<float>(timeAsDouble()); }

int AudioSource::timeSamples() const {
  // The slack makes a position such as 47999.9999999 read as 48000 and not 47999.
  return static_cast<int>(std::floor(position_ + kFrameSlack));
}

void AudioSource::set_time(float seconds) {
  AudioClip* c = clip_.get();
  Seek(c ? static_cast<double>(seconds) * c->frequency() : 0.0);
}

void AudioSource::set_timeSamples(int samples) { Seek(samples); }

// Moves only the main clip and leaves playing, paused and delay as they are. The last valid target
// is samples - 1, so in a clip of 1000 frames a seek to 1000 warns and lands on 999.
void AudioSource::Seek(double frames) {
  AudioClip* c = clip_.get();
  if (!c || c->samples() == 0) {
    Log::Warning("AudioSource '" + name() + "': cannot seek without a clip", this);
    return;
  }
  const double last = c->samples() - 1;
  if (frames < 0 || frames > last) {
    Log::Warning("AudioSource '" + name() + "': seek to sample " + std::to_string(frames) +
                     " is outside the clip (" + std::to_string(c->samples()) + " samples)",
                 this);
    frames = std::clamp(frames, 0.0, last);
  }
  position_ = frames;
  Record(AudioAction::Seek, c, timeAsDouble());
}

void AudioSource::set_volume(float v) { volume_ = std::clamp(v, 0.0f, 1.0f); }

// A negative pitch moves the position backwards, which is why the position checks also test for
// values below zero.
void AudioSource::set_pitch(float p) { pitch_ = std::clamp(p, -3.0f, 3.0f); }

void AudioSource::AdvancePlayback(double dt, bool listenerPaused) {
  if (paused_ || (listenerPaused && !ignoreListenerPause)) return;
  // One-shots advance even when the main clip is stopped or still waiting for its delay.
  for (OneShot& shot : oneShots_) {
    if (AudioClip* c = shot.clip.get()) shot.position += dt * c->frequency() * pitch_;
  }
  std::erase_if(oneShots_, [](const OneShot& s) {
    AudioClip* c = s.clip.get();
    return !c || s.position < 0 || s.position >= c->samples();
  });
  if (!playing_) return;
  AudioClip* c = clip_.get();
  if (!c || c->samples() == 0) {  // the clip was destroyed under the source
    playing_ = false;
    position_ = 0;
    return;
  }
  double t = dt;
  // Only the time left after the delay moves the clip. With a delay of 0.05 and frames of 0.02,
  // two frames leave 0.01; the third uses that up and plays the other 0.01, or 480 sample frames
  // at 48000 Hz.
  if (delay_ > 0) {
    if (delay_ >= t) {
      delay_ -= t;
      return;
    }
    t -= delay_;
    delay_ = 0;
  }
  position_ += t * c->frequency() * pitch_;
  const double frames = c->samples();
  if (position_ + kFrameSlack >= frames || position_ < 0) {
    if (loop_) {
      // Handles several laps at once and both directions: in 1000 frames, 2300 becomes 300 and -50
      // becomes 950.
      position_ = std::fmod(position_, frames);
      if (position_ < 0) position_ += frames;
      // A position within the slack of the end counts as the start of the next lap, as it would be
      // floored to a frame past the clip.
      if (position_ + kFrameSlack >= frames) position_ = 0;
    } else {
      playing_ = false;
      position_ = 0;
      Record(AudioAction::Ended, c, c->lengthAsDouble());
    }
  }
}

void AudioSource::CollectVoices(std::vector<AudioVoice>& out, float listenerVolume,
                                bool listenerPaused) const {
  if (paused_ || (listenerPaused && !ignoreListenerPause)) return;
  // Muting gives a gain of zero but still yields the voices, whose positions keep moving.
  const float gain = Gain() * (ignoreListenerVolume ? 1.0f : listenerVolume);
  // The instance id fills the upper 32 bits and the shot id the lower ones: instance 5 with shot 2
  // gives 0x0000000500000002, and its own clip ends in zero.
  const uint64_t source = static_cast<uint64_t>(static_cast<uint32_t>(GetInstanceID())) << 32;
  AudioClip* c = clip_.get();
  if (c && playing_ && delay_ <= 0 && c->samples() > 0)
    out.push_back(
        {source, c, position_, static_cast<double>(c->frequency()) * pitch_, gain, loop_});
  for (const OneShot& shot : oneShots_) {
    AudioClip* sc = shot.clip.get();
    if (!sc || sc->samples() == 0) continue;
    out.push_back({source | shot.id, sc, shot.position,
                   static_cast<double>(sc->frequency()) * pitch_, gain * shot.volumeScale, false,
                   false});
  }
}

int AudioSource::ClipChannel(const AudioClip& clip, int channel) const {
  // Returns -1 when the clip has nothing for the channel: channel 2 of a stereo clip is silent,
  // while a mono clip answers with channel 0.
  if (channel < clip.channels()) return channel;
  return clip.channels() == 1 ? 0 : -1;  // a mono clip feeds every output channel
}

void AudioSource::GetOutputData(std::span<float> out, int channel) const {
  // AddWindow accumulates, so the buffer must start at zero; the early returns below then leave
  // silence. The listener's volume and pause play no part here.
  std::fill(out.begin(), out.end(), 0.0f);
  if (channel < 0) {
    Log::Error("AudioSource.GetOutputData on '" + name() + "': channel " + std::to_string(channel) +
                   " is negative",
               this);
    return;
  }
  if (paused_) return;
  AudioClip* c = clip_.get();
  if (c && playing_ && delay_ <= 0) {
    int ch = ClipChannel(*c, channel);
    if (ch >= 0) AddWindow(*c, position_, loop_, ch, Gain(), out);
  }
  for (const OneShot& shot : oneShots_) {
    AudioClip* sc = shot.clip.get();
    if (!sc) continue;
    int ch = ClipChannel(*sc, channel);
    if (ch >= 0) AddWindow(*sc, shot.position, false, ch, Gain() * shot.volumeScale, out);
  }
}

void AudioSource::GetSpectrumData(std::span<float> out, int channel, FFTWindow window) const {
  std::fill(out.begin(), out.end(), 0.0f);
  if (!IsValidSpectrumSize(out.size())) {
    Log::Error("AudioSource.GetSpectrumData on '" + name() +
                   "': the size must be a power of two from 64 to 8192, not " +
                   std::to_string(out.size()),
               this);
    return;
  }
  // The transform of n real samples has n / 2 distinct bins, so 1024 bins need 2048 samples. A
  // negative channel is logged by GetOutputData and yields a silent signal.
  std::vector<float> signal(out.size() * 2);
  GetOutputData(std::span<float>(signal), channel);
  ComputeSpectrum(signal, window, out);
}

}  // namespace engine
