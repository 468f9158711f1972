#pragma once
#include "engine/physics/collider.h"
#include "engine/scene/behaviour.h"

class MovePlayer;

// On a character collider: knows its player and notices jump points; the jump itself comes
// from the point's firing.
class JumpTrigger : public engine::Behaviour {
  ENGINE_OBJECT(JumpTrigger, engine::Behaviour)

 public:
  void Awake() override;
  void OnTriggerEnter(engine::Collider* other) override;

  engine::Ref<MovePlayer> source;
};
