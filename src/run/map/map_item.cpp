/*
 * Ties a map segment to its road object in the scene. UpdateRoadItem takes a road from the pool
 * when the time window reaches the segment, updates it while they overlap, and calls ClearRoad to
 * give it back once they no longer do. roadInstance tells whether a road is held, and BuildPoint
 * passes a chart point on to that road.
 */
#include "run/map/map_item.h"

#include "engine/core/log.h"
#include "engine/scene/game_object.h"
#include "framework/core/composite_format.h"
#include "framework/resources/h_object_pool.h"
#include "run/core/point.h"
#include "run/map/map_core.h"
#include "run/map/road_base.h"

void MapItem::UpdateRoadItem(int preTime, int windowEnd) {
  // The edges count as inside: a segment from 1000 to 4000 keeps its road while windowEnd is 4000
  // and loses it at 4001.
  if (endTime < windowEnd || preTime < startTime) {
    ClearRoad();
    return;
  }
  MapSettingItemPtr row = MapCore::_GetMapSetting(MapID);
  if (!row) return;
  if (!roadInstance) {
    if (engine::GameObject* obj = HObjectPool::GetPrefab(row->prefab)) {
      if (HObjectPool* pool = HObjectPool::Instance()) obj->transform()->SetParent(pool->transform(), true);
      roadInstance = obj->GetComponent<RoadBase>();
      if (roadInstance) {
        // For an item that no shared_ptr owns, lock() gives null where shared_from_this() would
        // throw.
        roadInstance->Init(weak_from_this().lock(), row);
      } else {
        // Without a road the object would be taken anew at every step and never given back.
        HObjectPool::PushPrefab(row->prefab, obj);
      }
    }
  }
  if (RoadBase* road = roadInstance.get()) {
    road->UpdateRoad(preTime, windowEnd);
  } else {
    engine::Log::Error(framework::Format("无法加载地图ID{0}对应的Prefab:{1}", MapID, row->prefab));
  }
}

void MapItem::ClearRoad() {
  RoadBase* road = roadInstance.get();
  if (!road) {
    roadInstance.reset();  // a destroyed object is simply forgotten
    return;
  }
  road->ClearRoad();
  MapSettingItemPtr row = MapCore::_GetMapSetting(MapID);
  if (!row) {
    engine::Log::Error("获取不到指定ID的地图设置:" + std::to_string(MapID));
    return;
  }
  HObjectPool::PushPrefab(row->prefab, road->gameObject());
  // Forgetting the road makes the next UpdateRoadItem inside the window take one from the pool
  // again, instead of updating an object already given back.
  roadInstance.reset();
}

bool MapItem::BuildPoint(Point& point, int time) {
  // Both ends are inclusive, so a point on a shared boundary fits two segments. False, also given
  // while no road is held, lets the caller go on to the next segment.
  if (point.StartTime < startTime || point.StartTime > endTime) return false;
  RoadBase* road = roadInstance.get();
  return road ? road->BuildPoint(point, time) : false;
}

void MapItem::Fields(engine::FieldVisitor& v) {
  v("MapID", MapID);
  v("startTime", startTime);
  v("endTime", endTime);
  v("yChange", yChange);
}
