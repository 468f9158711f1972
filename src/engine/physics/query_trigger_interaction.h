#pragma once
#include "engine/core/enum_names.h"

namespace engine {

// Whether a query sees trigger colliders; UseGlobal follows Physics::queriesHitTriggers().
enum class QueryTriggerInteraction { UseGlobal = 0, Ignore = 1, Collide = 2 };
ENGINE_ENUM_NAMES(QueryTriggerInteraction, {"UseGlobal", 0}, {"Ignore", 1}, {"Collide", 2});

}  // namespace engine
