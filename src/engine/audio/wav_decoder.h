#pragma once
#include <cstdint>
#include <span>
#include <string>

#include "engine/audio/pcm_data.h"

namespace engine {

// RIFF WAVE: integer PCM of 8, 16, 24 or 32 bits and IEEE float of 32 or 64 bits (also in the
// extensible layout). False with `error` set for a broken or truncated file.
bool DecodeWav(std::span<const uint8_t> bytes, PcmData& out, std::string& error);

}  // namespace engine
