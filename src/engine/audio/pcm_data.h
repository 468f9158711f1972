#pragma once
#include <cstddef>
#include <vector>

namespace engine {

// Decoded audio: interleaved float samples in [-1, 1].
struct PcmData {
  std::vector<float> samples;
  int channels = 0;
  int frequency = 0;

  // Sample frames (one value per channel each).
  int frames() const {
    return channels > 0 ? static_cast<int>(samples.size() / static_cast<size_t>(channels)) : 0;
  }
};

}  // namespace engine
