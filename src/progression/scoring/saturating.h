#pragma once
#include <cstdint>
#include <limits>

namespace scoring_detail {

// a + b held at the int range instead of wrapping: a long run's tally must not turn negative.
inline int SaturatingAdd(int a, int b) {
  const int64_t sum = static_cast<int64_t>(a) + b;
  if (sum > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
  if (sum < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
  return static_cast<int>(sum);
}

// A double held inside the float range instead of reaching infinity.
inline float ClampToFloat(double value) {
  if (value > std::numeric_limits<float>::max()) return std::numeric_limits<float>::max();
  if (value < -std::numeric_limits<float>::max()) return -std::numeric_limits<float>::max();
  return static_cast<float>(value);
}

// a + b held inside the float range.
inline float SaturatingAdd(float a, float b) { return ClampToFloat(static_cast<double>(a) + b); }

// a * b held inside the float range.
inline float SaturatingMultiply(float a, float b) {
  return ClampToFloat(static_cast<double>(a) * b);
}

}  // namespace scoring_detail
