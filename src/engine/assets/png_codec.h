#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace engine {

class Texture2D;

// Largest side accepted when decoding, so a corrupt header cannot ask for gigabytes.
constexpr int kMaxPngSide = 16384;

// Decodes PNG data into `out` as RGBA8 (rows bottom to top). Returns false with `error` set,
// leaving `out` untouched, when the data is not a readable PNG.
bool DecodePng(std::span<const uint8_t> data, Texture2D& out, std::string& error);
// Encodes the texture as an RGBA PNG; empty when it has no pixels.
std::vector<uint8_t> EncodePng(const Texture2D& texture);

}  // namespace engine
