#pragma once
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/audio/pcm_data.h"
#include "engine/audio/streamed_pcm.h"
#include "engine/core/enum_names.h"
#include "engine/core/object.h"

namespace engine {

enum class AudioDataLoadState { Unloaded, Loading, Loaded, Failed };
ENGINE_ENUM_NAMES(AudioDataLoadState, {"Unloaded", 0}, {"Loading", 1}, {"Loaded", 2},
                  {"Failed", 3});

// Sound: interleaved float samples, either decoded whole (short sounds, clips made in code) or
// streamed from their file in blocks (long clips).
class AudioClip : public Object {
  ENGINE_OBJECT(AudioClip, Object)

  AudioClip() = default;

  // A silent clip of `lengthSamples` frames, owned by the current world; null (with a logged
  // error) for a non-positive size.
  static AudioClip* Create(std::string name, int lengthSamples, int channels, int frequency);
  // A clip holding decoded samples, not yet owned by any world.
  static std::unique_ptr<AudioClip> FromPcm(std::string name, PcmData pcm);
  // A clip read from its file as it is played, not yet owned by any world.
  static std::unique_ptr<AudioClip> FromStream(std::string name,
                                               std::unique_ptr<StreamedPcm> stream);

  int channels() const { return stream_ ? stream_->channels() : pcm_.channels; }
  int frequency() const { return stream_ ? stream_->frequency() : pcm_.frequency; }
  // Length in sample frames.
  int samples() const { return stream_ ? static_cast<int>(stream_->frames()) : pcm_.frames(); }
  bool isStreamed() const { return stream_ != nullptr; }
  // Decoded samples in memory, in bytes.
  size_t bytesHeld() const;
  // Length in seconds, from the exact sample count.
  float length() const;
  double lengthAsDouble() const;
  AudioDataLoadState loadState() const { return loadState_; }

  // Copies data.size() interleaved values starting at frame `offsetSamples`, wrapping around
  // at the end of the clip. False (with a logged error) for an offset outside the clip.
  bool GetData(std::span<float> data, int offsetSamples) const;
  // Writes interleaved values starting at frame `offsetSamples`, wrapping around at the end.
  // False (with a logged error) for a streamed clip, which reads its file.
  bool SetData(std::span<const float> data, int offsetSamples);

  // Value of `channel` at `frame` (no bounds wrap; 0 outside the clip).
  float Sample(int frame, int channel) const;

 private:
  bool CheckOffset(int offsetSamples, const char* what) const;
  PcmData pcm_;
  std::unique_ptr<StreamedPcm> stream_;
  AudioDataLoadState loadState_ = AudioDataLoadState::Unloaded;
};

}  // namespace engine
