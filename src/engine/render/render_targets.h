#pragma once
#include "engine/core/object.h"
#include "engine/scene/world_system.h"

namespace engine {

class RenderTexture;

// Per-world render target state.
struct RenderTargets : WorldSystem {
  Ref<RenderTexture> active;
};

}  // namespace engine
