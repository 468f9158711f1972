#pragma once
#include <memory>

#include "engine/core/fields.h"
#include "engine/math/rect.h"
#include "engine/core/object.h"

class RoadBase;
struct Point;

// One timed segment of a song's map: the template it shows (MapID) and the stretch of song
// time it covers. The map holds its segments by shared pointer; a live road keeps a share.
struct MapItem : std::enable_shared_from_this<MapItem> {
  MapItem() = default;

  int MapID = 0;
  int startTime = 0;  // ms
  int endTime = 0;    // ms
  float yChange = 0;  // height step added to the road from this segment's start onwards

  // Editor drag state.
  int tempStartTime = 0;
  int tempEndTime = 0;
  engine::Rect dragStartRect;
  bool changed = false;

  engine::Ref<RoadBase> roadInstance;  // the live segment object, or none
  bool finishingLine = false;          // the segment that carries the song's finish

  // Brings the segment in line with the window [endTime, preTime] (ms, ends included): placed
  // from its pool while it overlaps, given back once it does not.
  void UpdateRoadItem(int preTime, int endTime);
  // Gives the live segment object back to its pool.
  void ClearRoad();
  // Hands the row to the live road when the row's StartTime lies within the segment; true when
  // the road placed the point itself.
  bool BuildPoint(Point& point, int time);

  // The table's columns.
  void Fields(engine::FieldVisitor& v);
};

using MapItemPtr = std::shared_ptr<MapItem>;
