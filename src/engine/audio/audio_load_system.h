#pragma once
#include <future>
#include <memory>
#include <vector>

#include "engine/audio/audio_decode.h"
#include "engine/scene/world_system.h"

namespace engine {

class AudioClipRequest;

// Runs the world's background decodes and completes their requests at the start of a frame,
// once the worker is finished, so clips are created and handed over on the main thread only.
class AudioLoadSystem : public WorldSystem {
 public:
  int Order() const override { return -50; }
  void BeginFrame() override;
  void Shutdown() override;

  void Start(std::shared_ptr<AudioClipRequest> request);
  size_t pendingCount() const { return pending_.size(); }

 private:
  struct Pending {
    std::shared_ptr<AudioClipRequest> request;
    std::future<DecodeResult> result;
  };
  std::vector<Pending> pending_;
};

}  // namespace engine
