#pragma once
#include "engine/core/object.h"
#include "engine/physics/collider.h"
#include "engine/scene/behaviour.h"

class CharacterSwitchParentV11;

// On a collider of one character: while that character is shown, reports the score and jump
// points it touches, and a hero gate it runs through, which then switches this character.
class PlayerTriggerV11 : public engine::Behaviour {
  ENGINE_OBJECT(PlayerTriggerV11, engine::Behaviour)

 public:
  void OnTriggerEnter(engine::Collider* other) override;
  void Fields(engine::FieldVisitor& v) override;

  engine::Ref<CharacterSwitchParentV11> characterSwitchParent;
};

// On a collider of one character: while that character is shown and the player is
// invincible, touching a damage point triggers it.
class PlayerDamgeInvincibleTriggerV11 : public engine::Behaviour {
  ENGINE_OBJECT(PlayerDamgeInvincibleTriggerV11, engine::Behaviour)

 public:
  void OnTriggerEnter(engine::Collider* other) override;
  void Fields(engine::FieldVisitor& v) override;

  engine::Ref<CharacterSwitchParentV11> characterSwitchParent;
};
