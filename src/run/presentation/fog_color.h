#pragma once
#include "engine/scene/behaviour.h"

// A marker that scenes carry; it has no behaviour of its own.
class FogColor : public engine::Behaviour {
  ENGINE_OBJECT(FogColor, engine::Behaviour)
};
