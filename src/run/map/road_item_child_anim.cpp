/*
 * Keeps a per-world table of child animators and adds one look-ahead field to the chunk road.
 */
#include "run/map/road_item_child_anim.h"

#include "framework/core/world_local.h"

ENGINE_REGISTER(RoadItem_ChildAnim);

namespace {
struct ChildAnimStatics {
  std::map<int, engine::Ref<engine::Animator>> childAnimCache;
};
}  // namespace

std::map<int, engine::Ref<engine::Animator>>& RoadItem_ChildAnim::childAnimCache() {
  return framework::WorldLocal<ChildAnimStatics>().childAnimCache;
}

void RoadItem_ChildAnim::ClearRoad() {
  RoadItem::ClearRoad();
  // Reset so that a segment reused from the pool does not keep the index of its last use.
  playIndex = -1;
}

void RoadItem_ChildAnim::Fields(engine::FieldVisitor& v) {
  Super::Fields(v);
  v("AnimPlayPreTime", AnimPlayPreTime);
}
