/*
 * Starts one worker per request and polls the futures once a frame. Start pairs the request with
 * its future in pending_; BeginFrame moves the ready pairs out, adopts their clips into the world
 * and resolves the requests. The workers only decode, so pending_ needs no lock.
 */
#include "engine/audio/audio_load_system.h"

#include <chrono>

#include "engine/audio/audio_clip_loader.h"
#include "engine/audio/audio_clip_request.h"
#include "engine/core/log.h"
#include "engine/scene/world.h"

namespace engine {

void AudioLoadSystem::Start(std::shared_ptr<AudioClipRequest> request) {
  std::future<DecodeResult> result;
  try {
    // The async policy is required: a deferred task would never report ready to the zero-length
    // wait in BeginFrame. The path is copied so that the worker does not touch the request.
    result =
        std::async(std::launch::async, [path = request->path()] { return DecodeAudioFile(path); });
  } catch (const std::exception& e) {
    // A thread that cannot start becomes a future that is already ready, so its error reaches the
    // request through BeginFrame like any other failure.
    std::promise<DecodeResult> failed;
    DecodeResult none;
    none.error = std::string("cannot start a decoding thread: ") + e.what();
    failed.set_value(std::move(none));
    result = failed.get_future();
  }
  pending_.push_back({std::move(request), std::move(result)});
}

void AudioLoadSystem::BeginFrame() {
  // Requests completed now may start new ones from their callbacks: take the finished out first.
  std::vector<Pending> finished;
  for (size_t i = 0; i < pending_.size();) {
    if (pending_[i].result.wait_for(std::chrono::seconds(0)) == std::future_status::ready) {
      finished.push_back(std::move(pending_[i]));
      // Erasing shifts the next entry into slot i, so i advances only when nothing was removed.
      pending_.erase(pending_.begin() + static_cast<std::ptrdiff_t>(i));
    } else {
      ++i;
    }
  }
  for (Pending& p : finished) {
    DecodeResult result = p.result.get();
    // Copied before the result is moved into the clip below.
    std::string error = result.error;
    AudioClip* clip = nullptr;
    if (result) {
      clip = World::Current().Adopt(
          ClipFromDecode(AudioClipNameFromPath(p.request->path()), std::move(result)));
    } else {
      Log::Error("Cannot load the audio clip: " + error);
    }
    World::SafeCall(nullptr, "audio load completion",
                    [&] { p.request->Resolve(clip, std::move(error)); });
  }
}

void AudioLoadSystem::Shutdown() {
  // Waits for running workers; their requests never complete.
  pending_.clear();
}

}  // namespace engine
