#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>

#include "engine/audio/audio_type.h"
#include "engine/audio/pcm_data.h"
#include "engine/audio/streamed_pcm.h"

namespace engine {

// What a decode gives: samples decoded whole, a stream that decodes them as they are read, or
// why there are none.
struct DecodeResult {
  std::optional<PcmData> pcm;
  std::unique_ptr<StreamedPcm> stream;
  std::string error;
  explicit operator bool() const { return pcm.has_value() || stream != nullptr; }
};

// MP3 and Ogg files longer than this are streamed; shorter sounds are decoded whole.
inline constexpr double kStreamLongerThanSeconds = 10.0;

// Decodes WAV, MP3 or Ogg Vorbis. The container is found from the bytes' signature; `hint`
// (usually from the file name) decides when the signature says nothing. Safe on any bytes and
// on any thread.
DecodeResult DecodeAudio(std::span<const uint8_t> bytes, AudioType hint = AudioType::Unknown);

// Reads and decodes a local file, given as a path or a "file://" address; other schemes are
// refused. An MP3 or Ogg file longer than `streamLongerThanSeconds` is checked whole and then
// kept open as a stream. Safe on any thread; logs nothing (the caller reports the error).
DecodeResult DecodeAudioFile(const std::string& pathOrUrl,
                             double streamLongerThanSeconds = kStreamLongerThanSeconds);

// A local file's container and size, read from its first bytes without decoding it.
struct AudioFileProbe {
  AudioType type = AudioType::Unknown;
  uint64_t bytes = 0;
};
// Null with `error` set when the file is missing, empty, too large or no known container.
std::optional<AudioFileProbe> ProbeAudioFile(const std::string& path, std::string& error);

// The local path behind a path or a "file://" address, or null with `error` set.
std::optional<std::string> LocalAudioPath(const std::string& pathOrUrl, std::string& error);

}  // namespace engine
