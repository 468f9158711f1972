#pragma once
#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "engine/audio/pcm_data.h"
#include "engine/audio/pcm_stream.h"

namespace engine {

// Ogg Vorbis through libvorbisfile. A stream must end in a complete page that marks its end;
// anything else was cut short. False with `error` set for a broken or truncated stream.
bool DecodeOgg(std::span<const uint8_t> bytes, PcmData& out, std::string& error);

// The same stream read from any frame on; null with `error` set.
std::unique_ptr<PcmStreamDecoder> OpenOggStream(std::unique_ptr<ByteSource> source,
                                                std::string& error);

}  // namespace engine
