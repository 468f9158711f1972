/*
 * Translates between the plan's difficulty words and the enum through one table, whose order must
 * follow the enum's values.
 */
#include "tools/song_convert/difficulty.h"

#include <array>

namespace song_convert {
namespace {
constexpr std::array<std::string_view, 4> kNames{"easy", "medium", "hard", "expert"};
}

std::optional<Difficulty> ParseDifficulty(std::string_view name) {
  // Matching is exact, so "Easy" finds nothing.
  for (size_t i = 0; i < kNames.size(); ++i)
    if (kNames[i] == name) return static_cast<Difficulty>(i);
  return std::nullopt;
}

std::string_view DifficultyName(Difficulty d) { return kNames[static_cast<size_t>(d)]; }

}  // namespace song_convert
