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
// Compressed files this large hold songs, which are streamed anyway: they are opened when they
// are first played, so loading a catalogue of songs decodes none of them. Shorter sounds are
// decoded at once, so that their first play does not wait for the decoder.
constexpr uint64_t kOpenOnUseBytes = 512 * 1024;

ResourceLoader AudioClipResources() {
  ResourceLoader loader;
  loader.kind = &AudioClip::StaticType();
  loader.extensions = {".mp3", ".wav", ".ogg"};
  loader.load = [](const std::string& fullPath,
                   const std::string& resourcePath) -> std::unique_ptr<Object> {
    // Resource paths have no extension: the last part is the name.
    std::string name = std::filesystem::path(resourcePath).filename().string();
    std::string error;
    const std::optional<AudioFileProbe> probe = ProbeAudioFile(fullPath, error);
    if (!probe) {
      Log::Error("Cannot load the audio clip '" + resourcePath + "': " + error);
      return nullptr;
    }
    if (probe->type != AudioType::WAV && probe->bytes >= kOpenOnUseBytes)
      return AudioClip::FromFile(std::move(name), fullPath);
    DecodeResult result = DecodeAudioFile(fullPath);
    if (!result) {
      Log::Error("Cannot load the audio clip '" + resourcePath + "': " + result.error);
      return nullptr;
    }
    return ClipFromDecode(std::move(name), std::move(result));
  };
  return loader;
}
}  // namespace

ENGINE_RESOURCE_LOADER(AudioClipResources());

}  // namespace engine
