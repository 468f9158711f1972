#pragma once
#include "engine/core/object.h"
#include "engine/scene/component.h"

// One character on the road, 1P or its mirrored 2P; so far it carries only whether it is shown.
class CharacterSwitchParentV11 : public engine::Component {
  ENGINE_OBJECT(CharacterSwitchParentV11, engine::Component)

 public:
  // The run's two characters, set by the rig at each set-up (null until then).
  static engine::Ref<CharacterSwitchParentV11>& _1P();
  static engine::Ref<CharacterSwitchParentV11>& _2P();

  bool isActive = false;
};
