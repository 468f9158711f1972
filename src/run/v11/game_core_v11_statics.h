#pragma once
#include <string>
#include <vector>

#include "framework/core/world_local.h"
#include "run/v11/game_core_v11.h"

// The statics of GameCore_V11, per world; shared by its source files.
struct GameCoreV11Statics {
  engine::Ref<GameCore_V11> instance;
  GameCore_V11::PromptFlags prompts;
  int musicShopEnterType = 0;
  std::string gotoSongName;
  std::vector<GameCore_V11::CarSwitch> switchAnimatorTimePoints;
  int defauleIndex = -1;
  // The chosen car's base speed, looked up once per song and chart read rather than on every
  // speed query (the car only changes between runs, and a change re-reads the chart).
  const void* speedSong = nullptr;
  bool speedKnown = false;
  float chosenCarSpeed = 0;
  bool carChosen = false;
};

inline GameCoreV11Statics& V11Statics() { return framework::WorldLocal<GameCoreV11Statics>(); }
