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
  // A clip of a local audio file that is opened when its data is first asked for (its format
  // and length included): a catalogue of long songs costs nothing until a song is played.
  // Unloaded until then; not yet owned by any world.
  static std::unique_ptr<AudioClip> FromFile(std::string name, std::string path);

  // Opens a clip made from a file now (it is done on first use anyway); true once it holds
  // samples. A file that cannot be decoded is logged once and leaves a clip without samples.
  bool LoadAudioData();

  int channels() const { return Data().stream_ ? stream_->channels() : pcm_.channels; }
  int frequency() const { return Data().stream_ ? stream_->frequency() : pcm_.frequency; }
  // Length in sample frames.
  int samples() const {
    return Data().stream_ ? static_cast<int>(stream_->frames()) : pcm_.frames();
  }
  bool isStreamed() const { return Data().stream_ != nullptr; }
  // Decoded samples in memory, in bytes (0 while a file's clip is not opened yet).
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
  // The clip with its data: a file's clip is opened on the first call.
  const AudioClip& Data() const {
    if (!pendingPath_.empty()) const_cast<AudioClip*>(this)->LoadAudioData();
    return *this;
  }
  PcmData pcm_;
  std::unique_ptr<StreamedPcm> stream_;
  AudioDataLoadState loadState_ = AudioDataLoadState::Unloaded;
  std::string pendingPath_;  // the file of a clip not opened yet
};

}  // namespace engine
