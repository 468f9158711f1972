#include "ui/tween/h_tween_color.h"

#include <algorithm>
#include <cmath>

ENGINE_REGISTER(HTweenColor);

namespace {
float ToByte(float channel) {
  // nearbyint rounds ties to even in the default rounding mode.
  return std::nearbyint(std::clamp(channel, 0.0f, 1.0f) * 255.0f) / 255.0f;
}
}  // namespace

engine::Color HTweenColor::ToBytes(const engine::Color& c) {
  return engine::Color(ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a));
}
