#pragma once
#include <memory>
#include <string>

#include "engine/audio/audio_clip.h"
#include "engine/routine/async_operation.h"

namespace engine {

// An audio file decoding on a worker thread. Completes on the main thread, in a frame after the
// worker has finished, with a clip or an error text. Routines can co_await it.
class AudioClipRequest : public AsyncOperation {
 public:
  explicit AudioClipRequest(std::string path) : path_(std::move(path)) {}
  const std::string& path() const { return path_; }
  // Null until done, and after a failure.
  AudioClip* clip() const { return clip_.get(); }
  const std::string& error() const { return error_; }

  // Called by the loading system on the main thread.
  void Resolve(AudioClip* clip, std::string error);

 private:
  std::string path_;
  Ref<AudioClip> clip_;
  std::string error_;
};

// Starts decoding a local file (a path or a "file://" address) in the background.
std::shared_ptr<AudioClipRequest> LoadAudioClipAsync(const std::string& pathOrUrl);

}  // namespace engine
