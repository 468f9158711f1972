#pragma once
#include <cstdint>
#include <span>
#include <string>

#include "engine/audio/pcm_data.h"

namespace engine {

// Ogg Vorbis through libvorbisfile. A stream must end in a complete page that marks its end;
// anything else was cut short. False with `error` set for a broken or truncated stream.
bool DecodeOgg(std::span<const uint8_t> bytes, PcmData& out, std::string& error);

}  // namespace engine
