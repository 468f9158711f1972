#pragma once
#include <string>

#include "engine/math/vector3.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "run/map/map_item.h"
#include "run/map/map_setting_item.h"

struct Point;

// Base of every road segment template: placed by Init at the song times of its segment row,
// updated while the segment is live, and cleared when it goes back to its pool.
class RoadBase : public engine::Behaviour {
  ENGINE_OBJECT(RoadBase, engine::Behaviour)

 public:
  // The last segment runs on this long past the song's end when no finish line says otherwise.
  static constexpr int kDefaultFinishlineAddTime = 10000;

  // Places the segment: start and end z from its song times, on the road's height, turned down
  // the slope.
  virtual void Init(MapItemPtr mapItem, MapSettingItemPtr settingItem);
  // Fills the template's own pools once per app life; nothing in the base.
  virtual void Preload(const std::string& path);
  // Called on every window step while live; nothing in the base.
  virtual void UpdateRoad(int preTime, int endTime);
  // The plain road hands its `dynamicHeight` to the row and declines, so the run core places
  // the point itself; a road that places the point returns true.
  virtual bool BuildPoint(Point& point, int time);
  // Gives the held finish object back; the segment is no longer live.
  virtual void ClearRoad();

  void Fields(engine::FieldVisitor& v) override;

  float Length = 0;  // endZ - startZ
  float Index = 0;   // template data; not read by the run
  MapItemPtr mapItem;
  MapSettingItemPtr settingItem;
  engine::Ref<engine::Transform> endPointObj;  // template data; not read by the run
  bool dynamicHeight = false;  // points built on it follow the road surface
  engine::Vector3 StartPos;
  bool inlive = false;
  float startZ = 0;
  float endZ = 0;
  engine::Ref<engine::GameObject> finishObject;
};
