#pragma once
#include "engine/scene/world.h"
#include "engine/scene/world_system.h"

namespace framework {

template <class T>
class WorldLocalSlot final : public engine::WorldSystem {
 public:
  T value{};
};

// The game's statics live per engine world (one world is one run of the app), so that a new
// world starts from the first-use state, as a new process would.
template <class T>
T& WorldLocal() {
  return engine::World::Current().System<WorldLocalSlot<T>>().value;
}

// Null when no world is current on this thread (worker threads, static teardown).
template <class T>
T* WorldLocalOrNull() {
  engine::World* world = engine::World::CurrentOrNull();
  return world ? &world->System<WorldLocalSlot<T>>().value : nullptr;
}

}  // namespace framework
