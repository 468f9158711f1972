/*
 * Reads the hero and the trail in use from the game-info save; the hero falls back to 0 and is
 * also copied to the shared index.
 */
#include <algorithm>

#include "framework/data/h_save.h"
#include "run/v11/game_core_v11.h"

int GameCore_V11::GetDefauleIndex() {
  const int saved = HSave::LoadInt("DefaultCharacter", 0, HSave::SaveType::eGameInfo);
  defauleIndex() = std::max(saved, 0);
  return defauleIndex();
}

int GameCore_V11::GetDefaultTrailId() {
  return HSave::LoadInt("DefaultTrail", -1, HSave::SaveType::eGameInfo);
}
