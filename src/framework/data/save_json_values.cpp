/*
 * Converts single values between C++ and JSON. Each reader checks kind and range before it
 * assigns, so a caller can pass a live field and keep its old value when the read fails.
 */
#include "framework/data/save_json_values.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>

namespace framework::save_json {

Json FloatToJson(float value) {
  if (!std::isfinite(value)) return nullptr;
  // The float's shortest text read as a double prints back as that same text.
  char buffer[32];
  auto written = std::to_chars(buffer, buffer + sizeof(buffer), value);
  double wide = 0;
  std::from_chars(buffer, written.ptr, wide);
  return wide;
}

bool ReadInt(const Json& j, int& out) {
  // Comes before the signed test because is_number_integer is also true for unsigned values. Read
  // as int64_t, 18446744073709551615 would turn into -1 and pass the range check.
  if (j.is_number_unsigned()) {
    uint64_t v = j.get<uint64_t>();
    if (v > static_cast<uint64_t>(std::numeric_limits<int>::max())) return false;
    out = static_cast<int>(v);
    return true;
  }
  if (j.is_number_integer()) {
    int64_t v = j.get<int64_t>();
    if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) return false;
    out = static_cast<int>(v);
    return true;
  }
  return false;
}

bool ReadFloat(const Json& j, float& out) {
  // FloatToJson writes null for infinities as well as NaN, so a saved infinity comes back as NaN.
  if (j.is_null()) {
    out = std::numeric_limits<float>::quiet_NaN();
    return true;
  }
  if (!j.is_number()) return false;
  double v = j.get<double>();
  const double largest = std::numeric_limits<float>::max();
  // The largest float is 2^128 - 2^104 and half a step is 2^103. Its shortest text, 3.4028235e38,
  // lies just above it as a double, so it is pulled back with its sign kept before the cast.
  if (std::isfinite(v) && std::fabs(v) > largest) {
    // Up to half a step above the largest float still rounds to it (its shortest text does).
    const double roundsToInfinity = largest + std::ldexp(1.0, 103);
    if (std::fabs(v) >= roundsToInfinity) return false;
    v = std::copysign(largest, v);
  }
  out = static_cast<float>(v);
  return true;
}

bool ReadBool(const Json& j, bool& out) {
  if (!j.is_boolean()) return false;
  out = j.get<bool>();
  return true;
}

bool ReadString(const Json& j, std::string& out) {
  if (!j.is_string()) return false;
  out = j.get<std::string>();
  return true;
}

std::string Dump(const Json& j) { return j.dump(-1, ' ', false, Json::error_handler_t::replace); }

std::string KindOf(const Json& j) { return j.type_name(); }

}  // namespace framework::save_json
