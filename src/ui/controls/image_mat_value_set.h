#pragma once
#include "engine/scene/behaviour.h"

// A marker templates carry; it does nothing of its own.
class ImageMatValueSet : public engine::Behaviour {
  ENGINE_OBJECT(ImageMatValueSet, engine::Behaviour)
};
