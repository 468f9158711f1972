#pragma once
#include "engine/physics/collider.h"
#include "engine/scene/behaviour.h"

// On a character collider: while the player is not invincible, touching a damage point
// triggers it, and fires it at once when TriggerImmediately is set.
class PlayerDamgeTrigger : public engine::Behaviour {
  ENGINE_OBJECT(PlayerDamgeTrigger, engine::Behaviour)

 public:
  void OnTriggerEnter(engine::Collider* other) override;
  void Fields(engine::FieldVisitor& v) override;

  bool TriggerImmediately = false;
};

// On a character collider: while the player is invincible, touching a damage point triggers
// it (types that count hits while invincible then fire on their own).
class PlayerDamgeInvincibleTrigger : public engine::Behaviour {
  ENGINE_OBJECT(PlayerDamgeInvincibleTrigger, engine::Behaviour)

 public:
  // While the player is invincible, triggers the damage point `other` belongs to.
  static void TouchWhileInvincible(engine::Collider* other);

  void OnTriggerEnter(engine::Collider* other) override;
};
