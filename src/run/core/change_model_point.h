#pragma once
#include "engine/core/object.h"
#include "progression/rig/character_switch_parent_v11.h"
#include "run/core/point_instance_base.h"

// The hero gate on a point; so far it carries only the character that ran through it.
class ChangeModelPoint : public PointInstanceBase {
  ENGINE_OBJECT(ChangeModelPoint, PointInstanceBase)

 public:
  engine::Ref<CharacterSwitchParentV11> targetCharacter;
};
