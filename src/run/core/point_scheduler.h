#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/math/vector3.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/game_object.h"
#include "run/core/point_instance.h"
#include "run/core/run_core_links.h"

class GameCore;
struct Point;

// Turns the chart of the run into objects on the road a short time ahead of the player and
// fires each at its time. Sits on the run-core object and is the run core's point link while
// it exists. Main thread only, inside the run core's frame.
class PointScheduler : public engine::Behaviour, public run_links::Points {
  ENGINE_OBJECT(PointScheduler, engine::Behaviour)

 public:
  using PointPtr = std::shared_ptr<PointInstance>;
  // (object, row, proposed position) -> the position used.
  using PositionOverride =
      std::function<engine::Vector3(engine::GameObject*, Point&, engine::Vector3)>;

  static constexpr const char* kPointParentName = "[PointParent]";
  static constexpr int kArrowLimit = 7;  // guide arrows shown over level 1's first score points
  static constexpr float kArrowHeight = 1.3f;
  static constexpr float kShotClipVolume = 2;
  static constexpr float kEffectLife = 3;   // seconds a firing point's effect lives
  static constexpr int kJumpLineSpan = 20;  // line gap at which a point leaves a jump's arc

  // The scheduler of the current world (null while none exists).
  static PointScheduler* Instance();
  // Raised as a touched point fires.
  static engine::Event<void(PointInstance*)>& onTrigger();
  // When set, decides where each point is placed.
  static PositionOverride& PointPositionOveride();

  // Places every row that enters the look-ahead window at song time `time` (ms).
  void BuildPoint(int time) override;
  // Advances the placed points by `elapsed` seconds, fires those whose time has come at
  // `time` (ms) and queues the spent ones for recycling.
  void UpdatePoint(int time, float elapsed) override;
  // Fires the point now.
  void TryBoom(PointInstance* point);
  // Queues the point; it is recycled at the end of the run core's frame.
  void AddRecycleInstance(PointInstance* point);
  // Drops the point from the placed list.
  void RemoveInstance(PointInstance* point);
  // "[PointParent]" under the run-core object, made on first use.
  engine::Transform* pointParent();

  const std::vector<PointPtr>& pointInstanceList() const { return pointInstanceList_; }
  const std::vector<PointPtr>& waitRecycleInstance() const { return waitRecycleInstance_; }

  void NewPlacedList() override;
  void RecycleWaiting() override;
  void RecycleAll() override;
  void ClearJumps() override { PointInstance::Init(); }

  // Creates the placed point of a row entering the window `buildTime` ms ago (null when its
  // type has no template); roads that place their own points call it too.
  PointPtr CreatPoint(Point& row, int buildTime, bool inRoad);
  // The placed point's last set-up: road height, its event list's and script's "Build", the
  // damage tag.
  void OnBuild(PointInstance& point, PointSettingItem* item);

  void Awake() override;
  void OnDestroy() override;

 private:
  GameCore* core() const;
  void Build(Point& row, int buildTime);
  // Lifts the object onto the arc of a jump whose air time holds the row.
  bool LiftOntoJump(const Point& row, engine::Transform* tr) const;
  void AddArrow(PointInstance& point);
  // Follows a moving road surface under the point.
  void FollowRoad(engine::Transform* tr, bool ignoreTriggers) const;
  void CallBoomEvent(PointInstance& point, const std::string& key);
  PointPtr Find(PointInstance* point) const;
  // A fresh record: a spare one nobody holds any more, else a new one.
  PointPtr NewRecord();

  std::vector<PointPtr> pointInstanceList_;
  std::vector<PointPtr> waitRecycleInstance_;
  std::vector<PointPtr> walkScratch_;
  std::vector<PointPtr> recycleScratch_;
  // Records of points that left the placed list, made anew for later points once nothing else
  // holds them, so placing a point does not allocate in a steady run.
  std::vector<PointPtr> spareRecords_;
  engine::Ref<engine::GameObject> m_PointParent;
};
