#pragma once
#include <cstdint>
#include <span>
#include <string_view>

#include "engine/core/enum_names.h"

namespace engine {

enum class AudioType { Unknown, WAV, MPEG, OGGVORBIS };
ENGINE_ENUM_NAMES(AudioType, {"UNKNOWN", 0}, {"WAV", 1}, {"MPEG", 2}, {"OGGVORBIS", 3});

// The container of `bytes` by its signature, or Unknown.
AudioType SniffAudioType(std::span<const uint8_t> bytes);
// The type a file name's extension suggests (".mp3", ".wav", ".ogg"), or Unknown.
AudioType AudioTypeFromExtension(std::string_view path);

}  // namespace engine
