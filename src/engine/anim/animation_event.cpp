/*
 * Delivers a clip event to the components that have a method of its name, and counts how often a
 * moving time passes an event's mark. Animation::Step queues one copy of the event per pass.
 */
#include "engine/anim/animation_event.h"

#include <cmath>
#include <vector>

#include "engine/core/fields.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"

namespace engine {

void AnimationEvent::Fields(FieldVisitor& v) {
  v("time", time);
  v("functionName", functionName);
  v("intParameter", intParameter);
  v("floatParameter", floatParameter);
  v("stringParameter", stringParameter);
  v("objectReferenceParameter", objectReferenceParameter);
}

namespace {
MethodArg ArgFor(ArgKind kind, const AnimationEvent& e) {
  switch (kind) {
    case ArgKind::Int: return e.intParameter;
    case ArgKind::Float: return e.floatParameter;
    case ArgKind::String: return e.stringParameter;
    // Events carry no bool, so a nonzero int stands for true.
    case ArgKind::Bool: return e.intParameter != 0;
    case ArgKind::Object: return ObjectArg{e.objectReferenceParameter.token()};
    default: return {};
  }
}
}  // namespace

void SendAnimationEvent(GameObject& target, const AnimationEvent& event) {
  if (event.functionName.empty()) return;
  // A called method may add or destroy components, so the loop runs over a snapshot of references
  // and skips those that have become null.
  std::vector<Ref<Component>> receivers;
  for (auto& c : target.components()) receivers.emplace_back(c.get());
  for (auto& ref : receivers) {
    Component* c = ref.get();
    if (!c) continue;
    const MethodBinding* m = c->GetType().FindMethod(event.functionName);
    if (!m) continue;
    MethodArg arg = ArgFor(m->arg, event);
    World::SafeCall(c, event.functionName.c_str(), [m, c, &arg] { m->call(*c, arg); });
  }
}

int CountMarkPasses(double from, double to, double mark, bool loop, bool includeFrom) {
  // Backward movement is counted as the same span forwards, without its lower end.
  if (to < from) return CountMarkPasses(to, from, mark, loop, false);
  if (!loop) {
    bool after = includeFrom ? mark >= from : mark > from;
    return after && mark <= to ? 1 : 0;
  }
  // Marks sit at mark + k for whole k >= 0; count those in (from, to] (or [from, to]).
  double lo = from - mark, hi = to - mark;
  // From 0.9 to 2.3 with the mark at 0.25, lo is 0.65 and hi 2.05, so k runs from 1 to 2: two
  // passes.
  double first = includeFrom ? std::ceil(lo) : std::floor(lo) + 1.0;
  if (first < 0.0) first = 0.0;
  double last = std::floor(hi);
  return last >= first ? static_cast<int>(last - first) + 1 : 0;
}

}  // namespace engine
