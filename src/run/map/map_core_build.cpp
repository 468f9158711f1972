/*
 * Takes a song from its map asset to a scene ready to run. BuildMap clears what is left of the
 * previous map, loads the rows through _LoadMap, limits their end times to the audio, preloads
 * templates not yet seen in this world, switches the environment and has PreUpdateMap place the
 * first segments. ClearMap stops the loop and has the segments give their roads back, yet keeps
 * preLoadID, so a template is prepared once across songs.
 */
#include <algorithm>

#include "engine/core/log.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_manager.h"
#include "framework/bus/h_global_event_core.h"
#include "framework/resources/h_object_pool.h"
#include "framework/tasks/game_tools.h"
#include "progression/songs/song_manager.h"
#include "run/core/game_core.h"
#include "run/core/game_setting.h"
#include "run/map/map_core.h"
#include "run/map/map_core_state.h"
#include "run/map/road_base.h"
#include "run/presentation/color_controller.h"
#include "run/presentation/environment_switch.h"

namespace {

// Song time (ms) at which the song's audio ends; none while its clip is missing.
std::optional<int> SongEndMs(const MapCore::SongItemPtr& song) {
  engine::AudioClip* clip = SongManager::GetCilp(song);
  if (!clip) return std::nullopt;
  // What remains of the clip after the song's start offset: a 180 s clip with startTime 30000
  // leaves 150 s, so the result is 150000.
  const float seconds = clip->length() - static_cast<float>(song->startTime) / 1000.0f;
  return static_cast<int>(seconds * 1000.0f);
}

// Makes one instance of the template and hands it its path, so it can fill its own pools.
void PreloadTemplate(const std::string& path) {
  engine::GameObject* obj = HObjectPool::GetPrefab(path);
  if (!obj) return;
  if (HObjectPool* pool = HObjectPool::Instance())
    obj->transform()->SetParent(pool->transform(), true);
  if (RoadBase* road = obj->GetComponent<RoadBase>()) road->Preload(path);
  HObjectPool::PushPrefab(path, obj);
}

}  // namespace

void MapCore::BuildMap(const SongItemPtr& song, H_Action<> buildFinishCallback) {
  if (!song) {
    engine::Log::Error("Error!!!!!!!!!! Song是空的!");
    return;
  }
  MapCoreState& s = MapState();
  if (!s.preLoadID) s.preLoadID.emplace();
  if (!GameCore::Instance()) {
    engine::Scene* scene = engine::SceneManager::GetActiveScene();
    engine::Log::Error("StartMap: CurrentScene" + (scene ? scene->name() : std::string()));
    engine::Log::Error("GameCore.Instance = null");
  }
  if (engine::TextAsset* asset = song->mapAsset.get()) {
    // The old segments must give their roads back before _LoadMap replaces the list, since the
    // list is what leads to them. A running loop is reason enough to clear, even with an empty
    // list.
    if (s.buildMap || (s.mapItems && !s.mapItems->empty())) ClearMap();
    _LoadMap(asset->text());
    const std::optional<int> songEndMs = SongEndMs(song);
    if (!songEndMs)
      engine::Log::Warning("MapCore: no audio clip for '" + song->disName +
                           "'; its map is not clamped to the song");
    for (const MapItemPtr& item : *s.mapItems) {
      // With a song end of 150000, a row ending at 160000 now ends at 150000. Taking the minimum
      // with one constant keeps the list sorted by end time.
      if (songEndMs) item->endTime = std::min(item->endTime, *songEndMs);
      // The clamp comes before this check, so that segments of an already preloaded template are
      // clamped too.
      if (s.preLoadID->contains(item->MapID)) continue;
      MapSettingItemPtr row = _GetMapSetting(item->MapID);
      if (!row) {
        engine::Log::Error("获取不到指定ID的地图设置:" + std::to_string(item->MapID));
        continue;
      }
      s.preLoadID->insert(item->MapID);
      PreloadTemplate(row->prefab);
    }
    if (EnvironmentSwitch* environment = EnvironmentSwitch::Instance())
      environment->Active(EnvironmentSwitch::KeyForSong(song->EveironmentKey));
    PreUpdateMap(song);
  }
  // Runs even when the song has no map asset; only a null song returns without calling it.
  if (buildFinishCallback) buildFinishCallback();
}

void MapCore::ClearMap() {
  MapCoreState& s = MapState();
  if (s.buildMap) GameTools::StopToolCoroutine(s.buildMap);
  s.buildMap = {};
  if (s.mapItems) {
    for (const MapItemPtr& item : *s.mapItems) item->ClearRoad();
    s.mapItems->clear();
  } else {
    // Leaves an empty list instead of none, so HasSegmentList reports true after a clear even if
    // no map was loaded before.
    s.mapItems.emplace();
  }
  if (ColorController* colors = ColorController::Instance()) colors->Clear();
  HGlobalEventCore::CallEvent(kClearMapEvent);
}

void MapCore::PreUpdateMap(const SongItemPtr& /*song*/) {
  const GameSetting* setting = GameSetting::Instance();
  // The leading edge for song time -delay: a pre-time of 10000 ms and a delay of 2 s give 8000.
  const int preTime =
      setting->MapPreTimeInt() - static_cast<int>(setting->GameStartDelayTime * 1000.0f);
  if (!MapState().mapItems) return;
  for (const MapItemPtr& item : *MapState().mapItems)
    item->UpdateRoadItem(preTime, kFirstWindowEnd);
}
