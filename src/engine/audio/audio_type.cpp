/*
 * Determines an audio format in two independent ways, from the leading bytes of the data or from
 * the file name. Both answer Unknown when nothing matches.
 */
#include "engine/audio/audio_type.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <string>

namespace engine {

AudioType SniffAudioType(std::span<const uint8_t> b) {
  auto starts = [&](size_t at, const char* tag) {
    size_t n = std::strlen(tag);
    // The size test comes first, so input shorter than the tag is a mismatch and is not read past
    // its end.
    return b.size() >= at + n && std::memcmp(b.data() + at, tag, n) == 0;
  };
  if (starts(0, "RIFF") && starts(8, "WAVE")) return AudioType::WAV;
  if (starts(0, "OggS")) return AudioType::OGGVORBIS;
  if (starts(0, "ID3")) return AudioType::MPEG;
  // An MPEG audio frame header: 11 sync bits, a valid version and layer.
  if (b.size() >= 2 && b[0] == 0xFF && (b[1] & 0xE0) == 0xE0 && (b[1] & 0x18) != 0x08 &&
      (b[1] & 0x06) != 0)
    return AudioType::MPEG;
  return AudioType::Unknown;
}

AudioType AudioTypeFromExtension(std::string_view path) {
  // The last dot counts: "a.b.OGG" gives ".OGG", lowered to ".ogg" below.
  size_t dot = path.rfind('.');
  if (dot == std::string_view::npos) return AudioType::Unknown;
  std::string ext(path.substr(dot));
  std::transform(ext.begin(), ext.end(), ext.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  if (ext == ".wav" || ext == ".wave") return AudioType::WAV;
  if (ext == ".mp3") return AudioType::MPEG;
  if (ext == ".ogg" || ext == ".oga") return AudioType::OGGVORBIS;
  return AudioType::Unknown;
}

}  // namespace engine
