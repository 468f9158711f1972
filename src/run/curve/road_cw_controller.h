#pragma once
#include <string>
#include <vector>

#include "engine/math/quaternion.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"
#include "engine/platform/curved_world.h"
#include "engine/scene/behaviour.h"
#include "run/core/point.h"
#include "run/curve/road_cw_item.h"

// The road curve of a song: reads the chart's "RCW" marks when the chart is read, bends the
// curved world from them, and bends positions and orientations the way the road is drawn, so
// that objects placed with it sit on the bent road.
class RoadCWController : public engine::Behaviour {
  ENGINE_OBJECT(RoadCWController, engine::Behaviour)

 public:
  static constexpr const char* kMarkPrefix = "RCW";
  // A section without an end mark bends this far; a chart without marks, farther still.
  static constexpr float kOpenSectionLength = 1000000;
  static constexpr float kNoMarksSectionLength = 10000000;

  // The controller that woke last (null once it is destroyed).
  static RoadCWController* Instance();

  // `point` where the bent road draws it.
  engine::Vector3 TransformPosition(const engine::Vector3& point) const;
  // The orientation that follows the bent road at `position`.
  engine::Quaternion TransformRotation(const engine::Vector3& position,
                                       const engine::Vector3& forward,
                                       const engine::Vector3& right) const;

  // Reads the marks of a chart just read and applies the first section of each axis.
  void StartMap(std::vector<Point>& points);
  // One frame of scrolling the up-down or left-right section toward the player.
  void PlayY();
  void PlayX();

  void Awake() override;
  void OnDestroy() override;
  void Fields(engine::FieldVisitor& v) override;

  bool Open = false;  // when false the marks are ignored and the transforms are the kit's own
  std::vector<RoadCWItem> upDownPoint;
  std::vector<RoadCWItem> leftRightPoint;
  int upDownIndex = 0;
  int leftRightIndex = 0;
  // Length along the road of each axis's current section (x up-down, y left-right).
  engine::Vector2 bendEndOffsetSize;
  bool playedY = false;
  bool endOffsetPlayedY = false;
  bool playedX = false;
  bool endOffsetPlayedX = false;
  engine::Ref<engine::CurvedWorld> world_Controller;

 private:
  struct Axis;
  Axis UpDown();
  Axis LeftRight();
  // Applies the section at the axis's index and moves the index past it.
  void SetNextUpDown();
  void SetNextLeftRight();
  void SetNext(const Axis& axis);
  void Play(const Axis& axis);
  // Reads the marks into the axis lists; false after a mark that cannot be read (logged).
  bool ReadMarks(const std::vector<Point>& points);
  void PublishSectionLengths();

  bool subscribed_ = false;
};
