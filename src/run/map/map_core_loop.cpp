#include "engine/routine/waits.h"
#include "engine/time/time.h"
#include "framework/tasks/game_tools.h"
#include "run/core/game_core.h"
#include "run/core/game_setting.h"
#include "run/map/map_core.h"
#include "run/map/map_core_state.h"

void MapCore::StartLoop() {
  MapCoreState& s = MapState();
  // A second loop would move the window twice as often.
  if (s.buildMap) GameTools::StopToolCoroutine(s.buildMap);
  s.updateTimes = 0;
  s.buildMap = {};
  s.buildMap = GameTools::StartToolCoroutine(BuildMapLoop());
}

engine::Routine MapCore::BuildMapLoop() {
  while (true) {
    GameCore* core = GameCore::Instance();
    if (core && core->playState() == PlayState::ePlaying) UpdateImmediately();
    co_await engine::NextFrame{};
  }
}

void MapCore::UpdateImmediately() {
  MapCoreState& s = MapState();
  if (s.updateTimes <= 0) {
    UpdateMap();
    s.updateTimes = kUpdateInterval;
  }
  s.updateTimes -= engine::Time::deltaTime();
}

void MapCore::UpdateMap() {
  GameCore* core = GameCore::Instance();
  if (!core || !MapState().mapItems) return;
  const int t = static_cast<int>(core->GetTrackTime() * 1000.0f);
  const int preTime = t + GameSetting::Instance()->MapPreTimeInt();
  const int endTime = t > 0 ? t - kTrailPlaying : t - kTrailAtStart;
  // A road's update may not change the list; should it, the walk reads the list anew at every
  // step and holds the segment it updates.
  for (size_t i = 0; MapState().mapItems && i < MapState().mapItems->size(); ++i) {
    const MapItemPtr item = (*MapState().mapItems)[i];
    item->UpdateRoadItem(preTime, endTime);
  }
}
