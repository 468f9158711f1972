#pragma once
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/routine/routine.h"
#include "framework/core/h_action.h"
#include "progression/songs/song_item.h"
#include "run/map/map_item.h"
#include "run/map/map_setting_item.h"

// The map of the current song: its timed road segments, the height table they give the road,
// and the window that keeps only the segments around the song time in the scene. A static
// facade; its state lives per world. Main thread only.
class MapCore {
 public:
  using SongItemPtr = std::shared_ptr<SongItem>;
  // (start time in seconds, accumulated height) in map order.
  using YChangeEntry = std::pair<float, float>;

  static constexpr const char* finishLinePath = "Map/Finishline/FinishLine";
  static constexpr const char* kSettingPath = "Map/Setting/Setting";
  static constexpr const char* kClearMapEvent = "ClearMap";
  static constexpr float kUpdateInterval = 0.5f;  // seconds of play between window updates
  static constexpr int kTrailPlaying = 500;       // ms kept behind the song time once it runs
  static constexpr int kTrailAtStart = 3000;      // ms kept behind it at or before 0
  static constexpr int kFirstWindowEnd = -5000;   // trailing edge of the run's first placement
  static constexpr int kStartLeadMargin = 200;    // ms the first segment reaches past the run's start

  // ---- setting table ----
  // Reads the template rows; a repeated MapID keeps its first row (logged).
  static void _LoadMapSetting(std::string_view text);
  // The template row of a MapID; null when there is none or no table is loaded.
  static MapSettingItemPtr _GetMapSetting(int id);
  static const std::optional<std::vector<MapSettingItemPtr>>& setting();

  // ---- the song's map ----
  // Reads a song's map: sorted by end time, the height table, the first segment's lead and the
  // finishing segment.
  static void _LoadMap(std::string_view text);
  // Prepares the map of a song before a run: clears the old one, loads, clamps to the song's
  // end, preloads new templates, switches the environment and places the run's start.
  static void BuildMap(const SongItemPtr& song, H_Action<> buildFinishCallback = {});
  // Stops the loop, gives every live segment back and empties the segment list.
  static void ClearMap();
  // Places the segments of the run's start.
  static void PreUpdateMap(const SongItemPtr& song);
  // Starts the loop that moves the window while the run plays.
  static void StartLoop();
  // One loop step, and one window update.
  static void UpdateImmediately();
  static void UpdateMap();

  // Accumulated height step of the road at distance z.
  static float GetYChange(float z);

  // Null until a map was loaded or cleared: no chart row is placed then.
  static std::optional<std::vector<MapItemPtr>>& mapItems();
  static const std::optional<std::vector<YChangeEntry>>& yChangeCache();
  // MapIDs whose templates were preloaded; made on the first BuildMap, kept for the app's life.
  static const std::optional<std::set<int>>& preLoadID();
  static bool LoopRunning();
  static float updateTimes();

  // ---- editor side ----
  static std::string _SaveMap(const std::vector<MapItem>& items);
  static std::string _SaveSetting(const std::vector<MapSettingItem>& items);
  static void _UpdateIds();
  static const std::vector<int>& _GetMapIds();
  static const std::vector<std::string>& _GetGUIContent();
  static void ClearMapSavaData();
  static bool _HasSetting();
  // Clamps a segment being edited; `maxTime` 0 means no limit.
  static void _ClampItem(MapItem& item, bool tempMode, int maxTime);

 private:
  // The loop routine (`BuildMap` with no arguments in the game's own terms).
  static engine::Routine BuildMapLoop();
};
