#pragma once
#include "screens/coins/particle_homing.h"

// Coin particles that home in on a point at a constant speed from the start.
class ParticleTargetMoveV2 : public ParticleHoming {
  ENGINE_OBJECT(ParticleTargetMoveV2, ParticleHoming)

 public:
  void Update() override;
  // Re-emits and carries the particles to `target` (world space).
  void Play(const engine::Vector3& target);
};
