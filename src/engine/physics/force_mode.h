#pragma once
#include "engine/core/enum_names.h"

namespace engine {

// Force and Acceleration act over the step (scaled by the fixed delta); Impulse and
// VelocityChange act at once. Force and Impulse are divided by the mass.
enum class ForceMode { Force = 0, Acceleration = 5, Impulse = 1, VelocityChange = 2 };
ENGINE_ENUM_NAMES(ForceMode, {"Force", 0}, {"Acceleration", 5}, {"Impulse", 1},
                  {"VelocityChange", 2});

}  // namespace engine
