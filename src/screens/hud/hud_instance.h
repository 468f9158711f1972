#pragma once
#include "engine/core/object.h"
#include "framework/core/world_local.h"

// The one live instance of a HUD scene component that other parts reach without a reference
// to the screen; per world, null until the component registers and once it is destroyed.
template <class T>
struct HudInstance {
  static T* Get() { return framework::WorldLocal<HudInstance>().instance.get(); }
  static void Set(T* component) { framework::WorldLocal<HudInstance>().instance = component; }

  engine::Ref<T> instance;
};
