#pragma once
#include <map>

#include "engine/anim/animator.h"
#include "run/map/road_item.h"

// A mesh-chunk road with fields for child animations ahead of the player. It draws, places and
// clears like RoadItem; no animation is started.
class RoadItem_ChildAnim : public RoadItem {
  ENGINE_OBJECT(RoadItem_ChildAnim, RoadItem)

 public:
  // Child animators by key.
  static std::map<int, engine::Ref<engine::Animator>>& childAnimCache();

  // Also forgets the animation played.
  void ClearRoad() override;
  void Fields(engine::FieldVisitor& v) override;

  int AnimPlayPreTime = 1000;  // ms of look-ahead for child animations
  int playIndex = -1;
};
