/*
 * Keeps the current world's list of trails and gives each one a Record step after LateUpdate, all
 * with the same time.
 */
#include "engine/render/trail_recorder.h"

#include <algorithm>

#include "engine/render/trail_renderer.h"
#include "engine/scene/world.h"

namespace engine {

TrailRecorder& TrailRecorder::Current() { return World::Current().System<TrailRecorder>(); }

void TrailRecorder::Add(TrailRenderer* trail) {
  // Removing first keeps a trail from being listed, and so recorded, twice.
  Remove(trail);
  trails_.emplace_back(trail);
}

void TrailRecorder::Remove(TrailRenderer* trail) {
  std::erase_if(trails_, [trail](const Ref<TrailRenderer>& t) { return !t || t.get() == trail; });
}

void TrailRecorder::AfterLateUpdate() {
  double now = World::Current().time().time;
  // Loops over a copy because Record can destroy its object, and an Add or Remove during the loop
  // would invalidate iterators into trails_.
  std::vector<Ref<TrailRenderer>> snapshot = trails_;
  for (auto& t : snapshot)
    if (TrailRenderer* trail = t.get())
      World::SafeCall(trail, "TrailRenderer", [trail, now] { trail->Record(now); });
}

}  // namespace engine
