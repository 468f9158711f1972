#pragma once
#include <optional>
#include <string_view>

namespace song_convert {

// The four charts a note chart file holds, each on five keys: 60-64 easy, 72-76 medium,
// 84-88 hard, 96-100 expert. The value is also the catalogue's difficulty badge.
enum class Difficulty { Easy = 0, Medium = 1, Hard = 2, Expert = 3 };

constexpr int kFrets = 5;
constexpr int LowestPitch(Difficulty d) { return 60 + 12 * static_cast<int>(d); }
// The fret (0-4) a pitch plays in the difficulty, or -1.
constexpr int FretOf(Difficulty d, int pitch) {
  const int fret = pitch - LowestPitch(d);
  return fret >= 0 && fret < kFrets ? fret : -1;
}

std::optional<Difficulty> ParseDifficulty(std::string_view name);
std::string_view DifficultyName(Difficulty d);

}  // namespace song_convert
