#pragma once
#include "engine/physics/collider.h"
#include "engine/scene/behaviour.h"

class PointInstance;

// On a character collider: reports the score and jump points it touches to their points.
class PlayerTrigger : public engine::Behaviour {
  ENGINE_OBJECT(PlayerTrigger, engine::Behaviour)

 public:
  // The placed point whose collider object is `other`'s, or null.
  static PointInstance* FindPoint(const engine::Collider* other);
  // Triggers the placed score or jump point `other` belongs to; false when `other` is not
  // tagged as one.
  static bool TouchPoint(engine::Collider* other);

  void OnTriggerEnter(engine::Collider* other) override;
};
