#pragma once
#include "engine/scene/behaviour.h"

namespace SG {

// Fills the list on its own object from item 0, one cell per frame, when the object starts.
class InitOnStart : public engine::Behaviour {
  ENGINE_OBJECT(InitOnStart, engine::Behaviour)

  void Start() override;
};

}  // namespace SG
