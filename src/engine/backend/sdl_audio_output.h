#pragma once
#include <memory>
#include <span>
#include <string>

#include "engine/audio/audio_output_sink.h"

namespace engine {

// The sound device through SDL's audio queue: stereo float frames at the device's rate,
// converted by SDL where the hardware differs. Opened by the window driver only.
class SdlAudioOutput : public AudioOutputSink {
 public:
  // Null with `error` set when there is no sound device (or no SDL in the build).
  static std::unique_ptr<SdlAudioOutput> Open(int bufferFrames, std::string& error);
  ~SdlAudioOutput() override;
  SdlAudioOutput(const SdlAudioOutput&) = delete;
  SdlAudioOutput& operator=(const SdlAudioOutput&) = delete;

  int frequency() const override { return frequency_; }
  int channels() const override { return channels_; }
  int queuedFrames() const override;
  void Queue(std::span<const float> interleaved) override;
  void ClearQueue() override;
  void SetPaused(bool paused) override;

 private:
  SdlAudioOutput() = default;
  unsigned device_ = 0;
  int frequency_ = 0, channels_ = 0;
};

}  // namespace engine
