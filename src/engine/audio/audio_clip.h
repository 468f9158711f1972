#pragma once
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/audio/pcm_data.h"
#include "engine/core/enum_names.h"
#include "engine/core/object.h"

namespace engine {

enum class AudioDataLoadState { Unloaded, Loading, Loaded, Failed };
ENGINE_ENUM_NAMES(AudioDataLoadState, {"Unloaded", 0}, {"Loading", 1}, {"Loaded", 2},
                  {"Failed", 3});

// Sound in memory: interleaved float samples, fully decoded.
class AudioClip : public Object {
  ENGINE_OBJECT(AudioClip, Object)

  AudioClip() = default;

  // A silent clip of `lengthSamples` frames, owned by the current world; null (with a logged
  // error) for a non-positive size.
  static AudioClip* Create(std::string name, int lengthSamples, int channels, int frequency);
  // A clip holding decoded samples, not yet owned by any world.
  static std::unique_ptr<AudioClip> FromPcm(std::string name, PcmData pcm);

  int channels() const { return pcm_.channels; }
  int frequency() const { return pcm_.frequency; }
  // Length in sample frames.
  int samples() const { return pcm_.frames(); }
  // Length in seconds, from the exact sample count.
  float length() const;
  double lengthAsDouble() const;
  AudioDataLoadState loadState() const { return loadState_; }

  // Copies data.size() interleaved values starting at frame `offsetSamples`, wrapping around
  // at the end of the clip. False (with a logged error) for an offset outside the clip.
  bool GetData(std::span<float> data, int offsetSamples) const;
  // Writes interleaved values starting at frame `offsetSamples`, wrapping around at the end.
  bool SetData(std::span<const float> data, int offsetSamples);

  const PcmData& pcm() const { return pcm_; }
  // Value of `channel` at `frame` (no bounds wrap; 0 outside the clip).
  float Sample(int frame, int channel) const;

 private:
  bool CheckOffset(int offsetSamples, const char* what) const;
  PcmData pcm_;
  AudioDataLoadState loadState_ = AudioDataLoadState::Unloaded;
};

}  // namespace engine
