#pragma once
#include <span>

namespace engine {

// Where mixed sound goes: a device that plays queued interleaved float frames at its own pace
// (the window's sound output), or a stand-in in tests.
class AudioOutputSink {
 public:
  virtual ~AudioOutputSink() = default;
  virtual int frequency() const = 0;
  virtual int channels() const = 0;
  // Frames queued and not heard yet.
  virtual int queuedFrames() const = 0;
  virtual void Queue(std::span<const float> interleaved) = 0;
  // Drops what is queued and not heard yet.
  virtual void ClearQueue() = 0;
  virtual void SetPaused(bool paused) = 0;
};

}  // namespace engine
