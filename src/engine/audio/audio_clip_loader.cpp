#include "engine/audio/audio_clip_loader.h"

#include <filesystem>

#include "engine/assets/resource_loader.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_decode.h"
#include "engine/core/log.h"
#include "engine/scene/world.h"

namespace engine {

std::string AudioClipNameFromPath(const std::string& pathOrUrl) {
  std::string error;
  std::string path = LocalAudioPath(pathOrUrl, error).value_or(pathOrUrl);
  return std::filesystem::path(path).stem().string();
}

std::unique_ptr<AudioClip> ClipFromDecode(std::string name, DecodeResult result) {
  if (result.stream) return AudioClip::FromStream(std::move(name), std::move(result.stream));
  return AudioClip::FromPcm(std::move(name), std::move(*result.pcm));
}

AudioClip* LoadAudioClip(const std::string& pathOrUrl) {
  DecodeResult result = DecodeAudioFile(pathOrUrl);
  if (!result) {
    Log::Error("Cannot load the audio clip: " + result.error);
    return nullptr;
  }
  return World::Current().Adopt(
      ClipFromDecode(AudioClipNameFromPath(pathOrUrl), std::move(result)));
}

namespace {
ResourceLoader AudioClipResources() {
  ResourceLoader loader;
  loader.kind = &AudioClip::StaticType();
  loader.extensions = {".mp3", ".wav", ".ogg"};
  loader.load = [](const std::string& fullPath,
                   const std::string& resourcePath) -> std::unique_ptr<Object> {
    DecodeResult result = DecodeAudioFile(fullPath);
    if (!result) {
      Log::Error("Cannot load the audio clip '" + resourcePath + "': " + result.error);
      return nullptr;
    }
    // Resource paths have no extension: the last part is the name.
    return ClipFromDecode(std::filesystem::path(resourcePath).filename().string(),
                          std::move(result));
  };
  return loader;
}
}  // namespace

ENGINE_RESOURCE_LOADER(AudioClipResources());

}  // namespace engine
