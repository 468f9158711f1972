#pragma once
#include "engine/scene/behaviour.h"

// Marks an object template that the SDK root brings into the scene.
class SDKItem : public engine::Behaviour {
  ENGINE_OBJECT(SDKItem, engine::Behaviour)
};
