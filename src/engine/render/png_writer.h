#pragma once
#include <string>

namespace engine {

class Texture2D;

// Encodes an RGBA image as PNG and writes it atomically; false (with `error`) on failure.
bool WritePngFile(const std::string& path, const Texture2D& image, std::string* error = nullptr);

}  // namespace engine
