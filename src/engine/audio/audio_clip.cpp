/*
 * Keeps a sound in one of three forms: samples in pcm_, a decoder in stream_, or just a path in
 * pendingPath_ that is decoded on first use. LoadAudioData replaces the path with one of the other
 * two, and the format and length accessors trigger it through Data(). Code that reads samples then
 * tests stream_ first and falls back to pcm_. GetData and SetData begin with CheckOffset, whose
 * samples() call opens a waiting file, so they can use the fields directly afterwards.
 */
#include "engine/audio/audio_clip.h"

#include "engine/audio/audio_decode.h"
#include "engine/core/log.h"
#include "engine/scene/world.h"

namespace engine {

ENGINE_REGISTER(AudioClip);

AudioClip* AudioClip::Create(std::string name, int lengthSamples, int channels, int frequency) {
  if (lengthSamples <= 0 || channels <= 0 || frequency <= 0) {
    Log::Error("AudioClip::Create('" + name +
               "'): length, channels and frequency must be positive (got " +
               std::to_string(lengthSamples) + ", " + std::to_string(channels) + ", " +
               std::to_string(frequency) + ")");
    return nullptr;
  }
  PcmData pcm;
  pcm.channels = channels;
  pcm.frequency = frequency;
  // Both factors are widened before multiplying: 1,500,000,000 frames of 2 channels are
  // 3,000,000,000 values, more than a 32-bit int holds.
  pcm.samples.assign(static_cast<size_t>(lengthSamples) * static_cast<size_t>(channels), 0.0f);
  return World::Current().Adopt(FromPcm(std::move(name), std::move(pcm)));
}

std::unique_ptr<AudioClip> AudioClip::FromPcm(std::string name, PcmData pcm) {
  auto clip = std::make_unique<AudioClip>();
  clip->set_name(std::move(name));
  clip->pcm_ = std::move(pcm);
  clip->loadState_ =
      clip->pcm_.frames() > 0 ? AudioDataLoadState::Loaded : AudioDataLoadState::Failed;
  return clip;
}

std::unique_ptr<AudioClip> AudioClip::FromStream(std::string name,
                                                 std::unique_ptr<StreamedPcm> stream) {
  auto clip = std::make_unique<AudioClip>();
  clip->set_name(std::move(name));
  clip->loadState_ = stream->frames() > 0 ? AudioDataLoadState::Loaded : AudioDataLoadState::Failed;
  clip->stream_ = std::move(stream);
  return clip;
}

std::unique_ptr<AudioClip> AudioClip::FromFile(std::string name, std::string path) {
  auto clip = std::make_unique<AudioClip>();
  clip->set_name(std::move(name));
  clip->pendingPath_ = std::move(path);
  return clip;
}

bool AudioClip::LoadAudioData() {
  // With no path waiting there is nothing to open, so repeated calls just report how the earlier
  // load ended.
  if (pendingPath_.empty()) return loadState_ == AudioDataLoadState::Loaded;
  const std::string path = std::move(pendingPath_);
  // The path must be empty before samples() is called below, or Data() would enter this method
  // again. It also means a file that failed is not tried a second time.
  pendingPath_.clear();
  loadState_ = AudioDataLoadState::Loading;
  DecodeResult result = DecodeAudioFile(path);
  if (!result) {
    Log::Error("Cannot load the audio clip '" + name() + "': " + result.error, this);
    loadState_ = AudioDataLoadState::Failed;
    return false;
  }
  // A successful result holds a stream or whole samples, so when there is no stream, pcm has a
  // value and can be dereferenced.
  if (result.stream)
    stream_ = std::move(result.stream);
  else
    pcm_ = std::move(*result.pcm);
  // A decode can succeed and still give no frames; such a clip counts as failed.
  loadState_ = samples() > 0 ? AudioDataLoadState::Loaded : AudioDataLoadState::Failed;
  return loadState_ == AudioDataLoadState::Loaded;
}

size_t AudioClip::bytesHeld() const {
  // Reads the fields without Data(), so asking for the memory use does not open a waiting file.
  // Capacity is counted rather than size, as that is what the vector has allocated.
  return stream_ ? stream_->bytesHeld() : pcm_.samples.capacity() * sizeof(float);
}

double AudioClip::lengthAsDouble() const {
  return frequency() > 0 ? static_cast<double>(samples()) / frequency() : 0.0;
}

float AudioClip::length() const { return static_cast<float>(lengthAsDouble()); }

bool AudioClip::CheckOffset(int offsetSamples, const char* what) const {
  // An empty clip gets its own message, since no offset, not even 0, would be valid for it.
  if (samples() == 0) {
    Log::Error(std::string("AudioClip.") + what + " on '" + name() + "': the clip has no samples",
               this);
    return false;
  }
  if (offsetSamples < 0 || offsetSamples >= samples()) {
    Log::Error(std::string("AudioClip.") + what + " on '" + name() + "': offset " +
                   std::to_string(offsetSamples) + " is outside the clip (" +
                   std::to_string(samples()) + " samples)",
               this);
    return false;
  }
  return true;
}

bool AudioClip::GetData(std::span<float> data, int offsetSamples) const {
  if (!CheckOffset(offsetSamples, "GetData")) return false;
  if (stream_) {
    stream_->Read(data, offsetSamples);
    return true;
  }
  const size_t total = pcm_.samples.size();
  // Offsets count frames while the vector holds interleaved values. In a stereo clip of 4 frames
  // (8 values), offset 3 starts at index 6, and reading 4 values takes indices 6, 7, 0 and 1.
  size_t at = static_cast<size_t>(offsetSamples) * static_cast<size_t>(pcm_.channels);
  for (float& v : data) {
    v = pcm_.samples[at];
    if (++at == total) at = 0;
  }
  return true;
}

bool AudioClip::SetData(std::span<const float> data, int offsetSamples) {
  if (!CheckOffset(offsetSamples, "SetData")) return false;
  if (stream_) {
    Log::Error("AudioClip.SetData on '" + name() + "': a streamed clip cannot be written", this);
    return false;
  }
  const size_t total = pcm_.samples.size();
  size_t at = static_cast<size_t>(offsetSamples) * static_cast<size_t>(pcm_.channels);
  for (float v : data) {
    pcm_.samples[at] = v;
    if (++at == total) at = 0;
  }
  return true;
}

float AudioClip::Sample(int frame, int channel) const {
  // Data() has to run before stream_ is looked at, because opening a waiting file is what sets it.
  if (Data().stream_) return stream_->Sample(frame, channel);
  if (frame < 0 || frame >= samples() || channel < 0 || channel >= pcm_.channels) return 0.0f;
  return pcm_.samples[static_cast<size_t>(frame) * static_cast<size_t>(pcm_.channels) +
                      static_cast<size_t>(channel)];
}

}  // namespace engine
