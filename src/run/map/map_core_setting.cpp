/*
 * Keeps the table of segment templates and the lists an editor needs from it. _LoadMapSetting
 * fills a list in file order and a dictionary by MapID that share the same row objects, and
 * _GetMapSetting looks rows up in the dictionary. The id and name lists are derived from the row
 * list on first request and then cached, so after a reload they change only once they are dropped
 * or _UpdateIds runs.
 */
#include <algorithm>

#include "engine/core/log.h"
#include "framework/data/csv_util.h"
#include "run/map/map_core.h"
#include "run/map/map_core_state.h"

void MapCore::_LoadMapSetting(std::string_view text) {
  MapCoreState& s = MapState();
  s.settingDic.emplace();
  s.setting.emplace();
  for (MapSettingItem& row : Corvel::CsvUtil::LoadObjects<MapSettingItem>(text, true))
    s.setting->push_back(std::make_shared<MapSettingItem>(std::move(row)));
  // A repeated row is refused by the dictionary only; it stays in the setting list.
  for (const MapSettingItemPtr& row : *s.setting) {
    // MapIDs are keys: a second row would make every segment of that ID ambiguous.
    if (!s.settingDic->emplace(row->MapID, row).second)
      engine::Log::Error("MapCore: the map setting repeats MapID " + std::to_string(row->MapID) +
                         "; its first row is kept");
  }
}

MapSettingItemPtr MapCore::_GetMapSetting(int id) {
  const MapCoreState& s = MapState();
  if (!s.settingDic) return nullptr;
  auto it = s.settingDic->find(id);
  return it == s.settingDic->end() ? nullptr : it->second;
}

const std::optional<std::vector<MapSettingItemPtr>>& MapCore::setting() { return MapState().setting; }

// ---- editor side ----

std::string MapCore::_SaveMap(const std::vector<MapItem>& items) { return Corvel::CsvUtil::SaveObjects(items); }

std::string MapCore::_SaveSetting(const std::vector<MapSettingItem>& items) {
  return Corvel::CsvUtil::SaveObjects(items);
}

void MapCore::_UpdateIds() {
  MapCoreState& s = MapState();
  s.mapIds.emplace();
  s.mapItemContent.emplace();
  // With no table loaded both lists exist but are empty, so the getters have something to
  // dereference.
  if (!s.setting) return;
  for (const MapSettingItemPtr& row : *s.setting) {
    s.mapIds->push_back(row->MapID);
    s.mapItemContent->push_back(row->name);
  }
}

const std::vector<int>& MapCore::_GetMapIds() {
  // The reference handed out lasts only until the lists are rebuilt or dropped.
  if (!MapState().mapIds) _UpdateIds();
  return *MapState().mapIds;
}

const std::vector<std::string>& MapCore::_GetGUIContent() {
  if (!MapState().mapItemContent) _UpdateIds();
  return *MapState().mapItemContent;
}

void MapCore::ClearMapSavaData() {
  MapState().mapIds.reset();
  MapState().mapItemContent.reset();
}

bool MapCore::_HasSetting() { return MapState().setting && MapState().settingDic; }

// The order matters: start is settled first, a template of fixed length then derives end from it,
// and the last step keeps end at least 1 ms after start. A start of -50 with a fixed length of
// 2000 becomes 0 to 2000, whatever end was before.
void MapCore::_ClampItem(MapItem& item, bool tempMode, int maxTime) {
  int& start = tempMode ? item.tempStartTime : item.startTime;
  int& end = tempMode ? item.tempEndTime : item.endTime;
  start = std::max(start, 0);
  if (tempMode && maxTime > 0) start = std::min(start, maxTime);
  MapSettingItemPtr row = _GetMapSetting(item.MapID);
  if (row && !row->variableLength) end = start + row->length;
  end = std::max(end, start + 1);
}
