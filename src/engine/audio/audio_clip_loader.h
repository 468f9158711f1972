#pragma once
#include <memory>
#include <string>

namespace engine {

struct DecodeResult;

class AudioClip;

// Decodes a local file (a path or a "file://" address) into a clip owned by the current world,
// named after the file. Null, with a logged error, when the file is missing or broken.
AudioClip* LoadAudioClip(const std::string& pathOrUrl);

// "Audio/Song1.mp3" or "file:///data/Song1.mp3" -> "Song1".
std::string AudioClipNameFromPath(const std::string& pathOrUrl);

// The clip of a successful decode: its samples, or its stream. Not yet owned by any world.
std::unique_ptr<AudioClip> ClipFromDecode(std::string name, DecodeResult result);

}  // namespace engine
