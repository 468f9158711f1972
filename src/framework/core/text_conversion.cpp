/*
 * Formats both floating-point types through one template, so that a float keeps its own shortest
 * digits: 0.1f prints as "0.1", not as the longer digits of its double value.
 */
#include "framework/core/text_conversion.h"

#include <charconv>
#include <cmath>

namespace framework {
namespace {
template <class F>
std::string Shortest(F value) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
  char buffer[64];
  auto result = std::to_chars(buffer, buffer + sizeof(buffer), value);
  return std::string(buffer, result.ptr);
}
}  // namespace

std::string NumberText(double value) { return Shortest(value); }
std::string NumberText(float value) { return Shortest(value); }

}  // namespace framework
