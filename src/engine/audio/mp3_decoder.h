#pragma once
#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "engine/audio/pcm_data.h"
#include "engine/audio/pcm_stream.h"

namespace engine {

// MPEG audio (layer III and friends) through libmpg123, gapless: the encoder's delay and padding
// recorded in the stream's tag are removed, so the length is the exact sample count. False with
// `error` set for a broken or truncated stream.
bool DecodeMp3(std::span<const uint8_t> bytes, PcmData& out, std::string& error);

// The same stream read from any frame on (the whole stream is scanned once to know its exact
// length and to check it); null with `error` set.
std::unique_ptr<PcmStreamDecoder> OpenMp3Stream(std::unique_ptr<ByteSource> source,
                                                std::string& error);

}  // namespace engine
