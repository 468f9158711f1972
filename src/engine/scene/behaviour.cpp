/*
 * Ties a component's enabled flag and its object's active state to the world's enable, routine and
 * invoke services. Scheduled calls are kept by the World, keyed by this behaviour and a method
 * name.
 */
#include "engine/scene/behaviour.h"

#include "engine/core/fields.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"

namespace engine {

ENGINE_REGISTER(Behaviour);

void Behaviour::Fields(FieldVisitor& v) {
  Component::Fields(v);
  v("enabled", enabled_);
}

void Behaviour::set_enabled(bool value) {
  if (enabled_ == value) return;
  enabled_ = value;
  // On an inactive object only the flag changes; GameObject::UpdateActiveInHierarchy reads it when
  // the object becomes active.
  if (IsDestroyed() || !gameObject() || !gameObject()->activeInHierarchy()) return;
  World& w = World::Current();
  if (value) {
    // Waking comes before enabling, so Awake precedes OnEnable.
    if (!HasAwoken()) w.WakeComponent(*this);
    w.EnableComponent(*this);
  } else {
    w.DisableComponent(*this);
  }
}

bool Behaviour::CanStartRoutines() const {
  // The enabled flag plays no part here: a disabled behaviour on an active object can still start
  // routines.
  return !IsDestroyed() && gameObject() && gameObject()->activeInHierarchy();
}

Scheduler* Behaviour::HostScheduler() const {
  World* w = World::CurrentOrNull();
  // Without a current world this is null, and StartCoroutine then returns an empty handle without
  // logging.
  return w ? &w->scheduler() : nullptr;
}

std::string Behaviour::HostName() const { return gameObject() ? gameObject()->name() : name(); }

void Behaviour::Invoke(const std::string& method, float time) {
  World::Current().AddInvoke(*this, method, time, 0, false);
}

void Behaviour::InvokeRepeating(const std::string& method, float time, float repeatRate) {
  World::Current().AddInvoke(*this, method, time, repeatRate, true);
}

// A null method name stands for every method of this behaviour, while the overloads taking a name
// pass its address to match just that one.
void Behaviour::CancelInvoke() { World::Current().CancelInvokes(*this, nullptr); }
void Behaviour::CancelInvoke(const std::string& m) { World::Current().CancelInvokes(*this, &m); }
bool Behaviour::IsInvoking() const { return World::Current().HasInvoke(*this, nullptr); }
bool Behaviour::IsInvoking(const std::string& m) const {
  return World::Current().HasInvoke(*this, &m);
}

}  // namespace engine
