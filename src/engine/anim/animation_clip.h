#pragma once
#include <vector>

#include "engine/anim/animation_event.h"
#include "engine/core/object.h"
#include "engine/math/wrap_mode.h"

namespace engine {

// A clip of the legacy Animation component: its timing and events (curves are not kept
// headless).
class AnimationClip : public Object {
  ENGINE_OBJECT(AnimationClip, Object)

  float length = 1.0f;  // seconds
  float frameRate = 60.0f;
  WrapMode wrapMode = WrapMode::Default;
  bool legacy = true;

  const std::vector<AnimationEvent>& events() const { return events_; }
  void set_events(std::vector<AnimationEvent> events);
  // Kept in time order.
  void AddEvent(const AnimationEvent& e);

  void Fields(FieldVisitor& v) override;

 private:
  std::vector<AnimationEvent> events_;
};

}  // namespace engine
