/*
 * Tops up the output queue once a frame with the voices it is given. Update works out how many
 * frames are short, StateFor finds or corrects each voice's cursor, and MixVoice adds the voice
 * into mix_, which is then clamped and queued. A VoiceState carries the cursor from one call to
 * the next, matched by the voice's key, and is dropped once its voice is no longer listed.
 */
#include "engine/audio/audio_mixer.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_output_sink.h"
#include "engine/audio/audio_system.h"

namespace engine {

namespace {
// Where `frame` lands in a looping clip of `length` frames.
double Wrapped(double frame, double length) {
  // fmod keeps the sign of its first argument, so frame -3 in a clip of 10 gives -3 and is moved
  // up to 7.
  double f = std::fmod(frame, length);
  return f < 0 ? f + length : f;
}
}  // namespace

AudioMixer::AudioMixer(AudioOutputSink& sink, Settings settings)
    : sink_(sink), settings_(settings) {
  settings_.bufferFrames = std::max(64, settings_.bufferFrames);
  settings_.buffersAhead = std::max(1, settings_.buffersAhead);
}

void AudioMixer::Update(const AudioSystem& system, bool paused) {
  system.CollectVoices(voices_);
  Update(voices_, paused);
}

AudioMixer::VoiceState& AudioMixer::StateFor(const AudioVoice& voice, double expected) {
  auto it = std::find_if(states_.begin(), states_.end(),
                         [&](const VoiceState& s) { return s.key == voice.key; });
  // A key that now plays another clip is treated as a new voice, since the old cursor means
  // nothing in the new clip.
  if (it == states_.end() || it->clip != voice.clip) {
    if (it == states_.end()) it = states_.insert(states_.end(), VoiceState{});
    it->key = voice.key;
    it->clip = voice.clip;
    it->cursor = voice.follow ? expected : voice.position;
    it->seen = true;
    return *it;
  }
  it->seen = true;
  if (!voice.follow) return *it;
  // Clip frames per output frame, which turns the allowed drift into clip frames: a rate of 22050
  // on a 44100 Hz output gives 0.5, so a buffer of 1024 allows 512.
  const double ratio = std::fabs(voice.rate) / sink_.frequency();
  double drift = it->cursor - expected;
  if (voice.loop) {
    const double length = voice.clip->samples();
    // With length 1000, cursor 990 and expected 10, the plain difference is 980; wrapping 1480 to
    // 480 and taking off 500 gives -20, the real distance across the loop point.
    drift = Wrapped(drift + length / 2, length) - length / 2;  // the short way round
  }
  if (std::fabs(drift) > settings_.bufferFrames * ratio + 1e-6) {
    it->cursor = expected;
    ++resyncs_;
  }
  return *it;
}

void AudioMixer::MixVoice(const AudioVoice& voice, VoiceState& state, int frames) {
  const AudioClip& clip = *voice.clip;
  const int length = clip.samples();
  const int clipChannels = clip.channels();
  const int outChannels = sink_.channels();
  const double step = voice.rate / sink_.frequency();
  if (length <= 0 || clipChannels <= 0 || voice.gain == 0.0f) {
    // A muted voice still moves on, so it is at the right place when its gain comes back.
    state.cursor += step * frames;
    return;
  }
  for (int i = 0; i < frames; ++i, state.cursor += step) {
    double at = state.cursor;
    if (voice.loop) at = Wrapped(at, length);
    // Outside a clip that does not loop the voice adds nothing, but the cursor keeps advancing, so
    // one that starts below 0 comes in later.
    if (at < 0 || at >= length) continue;
    const int f0 = static_cast<int>(at);
    int f1 = f0 + 1;
    // After the last frame a loop blends into frame 0; otherwise -1 marks that there is no next
    // frame and the blend goes towards silence.
    if (f1 >= length) f1 = voice.loop ? 0 : -1;
    const float t = static_cast<float>(at - f0);
    float* out = &mix_[static_cast<size_t>(i) * static_cast<size_t>(outChannels)];
    for (int c = 0; c < outChannels; ++c) {
      // A mono clip feeds every output channel; channels past the clip's stay silent.
      const int ch = clipChannels == 1 ? 0 : c;
      if (ch >= clipChannels) continue;
      const float a = clip.Sample(f0, ch);
      const float b = f1 >= 0 ? clip.Sample(f1, ch) : 0.0f;
      // Linear interpolation: at cursor 2.25, with 0.4 in frame 2 and 0.8 in frame 3, the value is
      // 0.4 + 0.4 * 0.25 = 0.5.
      out[c] += voice.gain * (a + (b - a) * t);
    }
  }
}

void AudioMixer::Update(const std::vector<AudioVoice>& voices, bool paused) {
  if (paused) {
    if (!paused_) sink_.SetPaused(true);
    paused_ = true;
    return;
  }
  if (paused_) {
    // What was queued before the pause is stale by the time the output runs again.
    sink_.ClearQueue();
    states_.clear();
    sink_.SetPaused(false);
    paused_ = false;
  }
  const int rate = sink_.frequency(), channels = sink_.channels();
  if (rate <= 0 || channels <= 0) return;
  const int queued = std::max(0, sink_.queuedFrames());
  // With the default target of 2048 frames and 1500 still queued, 548 are mixed; a queue already
  // past the target gives 0.
  const int frames = std::max(0, settings_.bufferFrames * settings_.buffersAhead - queued);
  mix_.assign(static_cast<size_t>(frames) * static_cast<size_t>(channels), 0.0f);
  for (VoiceState& s : states_) s.seen = false;
  for (const AudioVoice& voice : voices) {
    if (!voice.clip) continue;
    // Where the voice will be when the next frame written is heard.
    const double expected = voice.position + queued * (voice.rate / rate);
    // Runs even when there is nothing to write, because it marks the state as seen; otherwise the
    // erase below would forget the voice.
    VoiceState& state = StateFor(voice, expected);
    if (frames > 0) MixVoice(voice, state, frames);
  }
  std::erase_if(states_, [](const VoiceState& s) { return !s.seen; });
  if (frames == 0) return;
  // Voices are summed without a limit, so the total can leave the range -1 to 1 and is cut only
  // here, after the last one is added.
  for (float& v : mix_) v = std::clamp(v, -1.0f, 1.0f);
  sink_.Queue(mix_);
}

}  // namespace engine
