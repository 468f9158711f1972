/*
 * Parses a song's map and answers height queries on it. _LoadMap fills mapItems and yChangeCache
 * in the shared state, sorts the rows by end time, sums the height steps, extends the first
 * segment backwards and marks the last one. GetYChange then walks the summed table. The setting
 * table has to be loaded before _LoadMap, because the first segment's lead is computed from its
 * template row.
 */
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <string>

#include "engine/core/log.h"
#include "engine/math/mathf.h"
#include "framework/data/csv_util.h"
#include "run/core/game_core.h"
#include "run/core/game_setting.h"
#include "run/map/map_core.h"
#include "run/map/map_core_state.h"

namespace {

// Time in ms to cross one road unit of the first segment's template at the start speed; 0 (no
// lead) when the table's unit length gives more milliseconds than an int holds.
int UnitMs(const MapSettingItem& row) {
  const GameSetting* setting = GameSetting::Instance();
  // The floor of 1 keeps the division below from meeting a zero or negative speed.
  const float startSpeed = std::max(GameCore::GetBaseSpeed(0), 1.0f);
  // With Angle 0, a unit length of 10 and a start speed of 5, this gives 10 / 5 * 1000 = 2000 ms.
  const float ms = std::abs(std::cos(setting->Angle * engine::Mathf::Deg2Rad) * row.unitlength /
                            startSpeed * 1000.0f);
  // Written as a negated less-than so that NaN is caught too; converting a float beyond the range
  // of int is undefined.
  if (!(ms < 2147483648.0f)) {
    engine::Log::Error("Map setting " + std::to_string(row.MapID) + ": the unit length " +
                       std::to_string(row.unitlength) + " is out of range");
    return 0;
  }
  return static_cast<int>(ms);
}

}  // namespace

void MapCore::_LoadMap(std::string_view text) {
  MapCoreState& s = MapState();
  std::vector<MapItemPtr>& items = s.mapItems.emplace();
  for (MapItem& row : Corvel::CsvUtil::LoadObjects<MapItem>(text, true))
    items.push_back(std::make_shared<MapItem>(std::move(row)));
  std::vector<YChangeEntry>& heights = s.yChangeCache.emplace();

  // Stable, so rows with equal end times keep their file order, which is also the order in which
  // their height steps are summed.
  std::stable_sort(items.begin(), items.end(), [](const MapItemPtr& a, const MapItemPtr& b) {
    return a->endTime < b->endTime;
  });
  float sum = 0;
  MapItem* first = nullptr;
  MapItem* last = nullptr;
  for (const MapItemPtr& item : items) {
    if (item->yChange != 0) {
      sum += item->yChange;
      // Steps of 2 and -0.5 at 1000 and 4000 ms give the entries (1, 2) and (4, 1.5). The time is
      // taken before the first segment's start is moved back below, so the lead doesn't shift the
      // height step.
      heights.emplace_back(static_cast<float>(item->startTime) / 1000.0f, sum);
    }
    // The comparisons are strict, so among equal times the first row in sorted order is chosen.
    if (!first || item->startTime < first->startTime) first = item.get();
    if (!last || item->endTime > last->endTime) last = item.get();
  }
  if (items.empty()) return;

  // The first segment reaches back a whole number of road units past the run's first moment.
  if (MapSettingItemPtr row = _GetMapSetting(first->MapID)) {
    const int unitMs = UnitMs(*row);
    const int leadMs = static_cast<int>(GameSetting::Instance()->GameStartDelayTime * 1000.0f +
                                        static_cast<float>(kStartLeadMargin));
    if (unitMs != 0) {
      // Wide, so a start near the end of an int (a broken table) stays at that end.
      const int64_t lead = int64_t{unitMs} * (leadMs / unitMs + 1);
      first->startTime = static_cast<int>(std::clamp<int64_t>(int64_t{first->startTime} - lead,
                                                              std::numeric_limits<int>::min(),
                                                              std::numeric_limits<int>::max()));
    }
  } else {
    engine::Log::Error("获取不到指定ID的地图设置:" + std::to_string(first->MapID));
  }
  last->finishingLine = true;
}

float MapCore::GetYChange(float z) {
  const std::optional<std::vector<YChangeEntry>>& heights = MapState().yChangeCache;
  if (!heights) return 0;
  float result = 0;
  for (const YChangeEntry& entry : *heights) {
    // Stops at the first entry lying ahead of z, so the result is the sum of the entry before it,
    // or 0 if there is none. The 0.001 lets a z right at an entry's position count as having
    // reached it despite rounding.
    if (GameCore::TimeToZpos(entry.first) - 0.001f > z) break;
    result = entry.second;
  }
  return result;
}

std::optional<std::vector<MapItemPtr>>& MapCore::mapItems() { return MapState().mapItems; }
const std::optional<std::vector<MapCore::YChangeEntry>>& MapCore::yChangeCache() {
  return MapState().yChangeCache;
}
const std::optional<std::set<int>>& MapCore::preLoadID() { return MapState().preLoadID; }
bool MapCore::LoopRunning() { return static_cast<bool>(MapState().buildMap); }
float MapCore::updateTimes() { return MapState().updateTimes; }
