/*
 * Places a road segment by turning its song times into z positions and its start z into a height
 * on the slope. Init must come first, since it stores the segment and row that subclasses read and
 * marks the segment live; ClearRoad ends that.
 */
#include "run/map/road_base.h"

#include <cmath>

#include "engine/core/log.h"
#include "engine/math/mathf.h"
#include "framework/resources/h_object_pool.h"
#include "run/core/game_core.h"
#include "run/core/game_setting.h"
#include "run/core/point.h"
#include "run/map/map_core.h"
#include "run/map/map_links.h"

ENGINE_REGISTER(RoadBase);

void RoadBase::Init(MapItemPtr item, MapSettingItemPtr row) {
  mapItem = std::move(item);
  settingItem = std::move(row);
  if (!mapItem || !settingItem) {
    engine::Log::Error("RoadBase: '" + gameObject()->name() + "' placed without its segment or setting row");
    return;
  }
  int start = mapItem->startTime;
  int end = mapItem->endTime;
  if (mapItem->finishingLine) {
    const std::optional<int> addTime = map_links::Links::finishline().CurrentFinishlineAddTime();
    end += addTime ? *addTime : kDefaultFinishlineAddTime;
  }
  // A fixed-length row ignores both endTime and the finish line's extra time: start 2000 with
  // length 3000 ends at 5000.
  if (!settingItem->variableLength) end = mapItem->startTime + settingItem->length;
  startZ = GameCore::TimeToZpos(static_cast<float>(start) / 1000.0f);
  endZ = GameCore::TimeToZpos(static_cast<float>(end) / 1000.0f);
  const float angle = GameSetting::Instance()->Angle;
  // The slope is measured from z 0, not from the previous segment, so neighbouring segments lie on
  // one line apart from the steps GetYChange adds.
  StartPos = engine::Vector3(0, MapCore::GetYChange(startZ) - startZ * std::tan(angle * engine::Mathf::Deg2Rad),
                             startZ);
  transform()->set_position(StartPos);
  transform()->set_localEulerAngles(engine::Vector3(-angle, 0, 0));
  inlive = true;
  Length = endZ - startZ;
}

void RoadBase::Preload(const std::string& /*path*/) {}

void RoadBase::UpdateRoad(int /*preTime*/, int /*endTime*/) {}

bool RoadBase::BuildPoint(Point& point, int /*time*/) {
  point.dynamicHeight = dynamicHeight;
  return false;
}

void RoadBase::ClearRoad() {
  if (engine::GameObject* held = finishObject.get()) HObjectPool::PushPrefab(MapCore::finishLinePath, held);
  finishObject.reset();
  inlive = false;
}

void RoadBase::Fields(engine::FieldVisitor& v) {
  Super::Fields(v);
  v("Index", Index);
  v("endPointObj", endPointObj);
  v("dynamicHeight", dynamicHeight);
  v("finishObject", finishObject);
}
