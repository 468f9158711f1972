#pragma once
#include <string>

#include "engine/core/object.h"

namespace engine {

class FieldVisitor;
class GameObject;

// A call made by method name when playback passes `time` (seconds into the clip or state).
// The method gets the parameter that matches its argument kind, or none.
struct AnimationEvent {
  float time = 0.0f;
  std::string functionName;
  int intParameter = 0;
  float floatParameter = 0.0f;
  std::string stringParameter;
  Ref<Object> objectReferenceParameter;

  void Fields(FieldVisitor& v);
};

// Calls the event's method on every component of `target` that has it; a missing receiver is
// not an error. Exceptions are logged, not raised.
void SendAnimationEvent(GameObject& target, const AnimationEvent& event);

// How many times playback moving from `from` to `to` (normalised; a whole number is one
// cycle) passes `mark` (normalised, within 0..1). Loops pass it once per cycle; a clip that
// plays once passes it at most once. `includeFrom` counts a mark exactly at `from` (the
// first step after a start).
int CountMarkPasses(double from, double to, double mark, bool loop, bool includeFrom);

}  // namespace engine
