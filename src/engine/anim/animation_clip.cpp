/*
 * Keeps a clip's events in time order, whether they arrive as a whole list or one at a time.
 */
#include "engine/anim/animation_clip.h"

#include <algorithm>

#include "engine/core/fields.h"

namespace engine {

ENGINE_REGISTER(AnimationClip);

void AnimationClip::set_events(std::vector<AnimationEvent> events) {
  events_ = std::move(events);
  // The stable sort keeps events with equal times in the order given.
  std::stable_sort(events_.begin(), events_.end(),
                   [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
}

// The binary search relies on events_ being sorted already. Adding 0.5 to 0.2, 0.5, 0.9 puts it
// third, after its equal.
void AnimationClip::AddEvent(const AnimationEvent& e) {
  auto at = std::upper_bound(events_.begin(), events_.end(), e.time,
                             [](float t, const AnimationEvent& x) { return t < x.time; });
  events_.insert(at, e);
}

void AnimationClip::Fields(FieldVisitor& v) {
  Object::Fields(v);
  v("length", length);
  v("frameRate", frameRate);
  v("wrapMode", wrapMode);
  v("legacy", legacy);
  v("events", events_);
}

}  // namespace engine
