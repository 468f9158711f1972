/*
 * Gathers the map's state in one struct that MapState() fetches per world, so that loading,
 * building, the loop and the lookups work on the same data. An empty optional means not made yet,
 * which differs from made but empty.
 */
#pragma once
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/routine/routine.h"
#include "framework/core/world_local.h"
#include "run/map/map_core.h"

// MapCore's statics, per world; shared by its source files.
struct MapCoreState {
  std::optional<std::vector<MapSettingItemPtr>> setting;
  std::optional<std::map<int, MapSettingItemPtr>> settingDic;
  std::optional<std::vector<MapItemPtr>> mapItems;
  std::optional<std::vector<MapCore::YChangeEntry>> yChangeCache;
  std::optional<std::vector<int>> mapIds;
  std::optional<std::vector<std::string>> mapItemContent;
  engine::Coroutine buildMap;  // the running loop, or none
  std::optional<std::set<int>> preLoadID;
  // Seconds of play left until the next window update, which is due at 0 or below.
  float updateTimes = 0;
};

inline MapCoreState& MapState() { return framework::WorldLocal<MapCoreState>(); }
