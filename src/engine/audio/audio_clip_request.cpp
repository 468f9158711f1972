/*
 * Passes a new request to the current world's AudioLoadSystem and returns it at once; Resolve
 * later stores the clip and error text before marking the request complete.
 */
#include "engine/audio/audio_clip_request.h"

#include "engine/audio/audio_load_system.h"
#include "engine/scene/world.h"

namespace engine {

void AudioClipRequest::Resolve(AudioClip* clip, std::string error) {
  clip_ = clip;
  error_ = std::move(error);
  Complete();
}

std::shared_ptr<AudioClipRequest> LoadAudioClipAsync(const std::string& pathOrUrl) {
  auto request = std::make_shared<AudioClipRequest>(pathOrUrl);
  World::Current().System<AudioLoadSystem>().Start(request);
  return request;
}

}  // namespace engine
