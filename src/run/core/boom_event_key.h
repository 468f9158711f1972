#pragma once
#include <optional>
#include <string_view>

// Reading of a row's boom-event key: parts separated by "_"; decimals use a point.
struct BoomEventKey {
  // Raised also when the point is missed: the key begins with "!" (or the older "-").
  static bool IsCallAway(std::string_view key);
  // A length jump: the key contains "CallLengthJump" or "LJump".
  static bool IsLengthJump(std::string_view key);
  // A force jump: not a length jump, and the key contains "CallJump" or "Jump".
  static bool IsForceJump(std::string_view key);
  // Part `index` (from 0) of the key cut at every "_"; none when the key has fewer parts.
  static std::optional<std::string_view> PartAt(std::string_view key, size_t index);
  // Part `index` (from 0) read as a number; `fallback` when absent or not a number.
  static int IntPart(std::string_view key, size_t index, int fallback);
  static float FloatPart(std::string_view key, size_t index, float fallback);
};
