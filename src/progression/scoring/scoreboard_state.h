/*
 * Gathers the score, combo and revive values in one struct, so writes through the accessor's
 * reference change the current world's set.
 */
#pragma once
#include <optional>
#include <vector>

#include "framework/core/world_local.h"
#include "progression/scoring/scoreboard.h"

namespace scoring_detail {

// The score board's statics, one set per world.
struct ScoreboardStatics {
  float score = 0;
  int combo = 0;
  int maxCombo = 0;
  int gameinCoin = 0;
  // Unset is distinct from an empty list, so test the optional before reading it.
  std::optional<std::vector<ValueMultiple>> comboMultiples;
  bool breakGame = false;
  Scoreboard::SongItemPtr waitHandleSongItem;
  int FinishLevel = 0;
  bool newBestScore = false;
  float ReviveTimer = 0;
  bool revived = false;
};

inline ScoreboardStatics& Statics() { return framework::WorldLocal<ScoreboardStatics>(); }

}  // namespace scoring_detail
