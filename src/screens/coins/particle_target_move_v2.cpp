/*
 * Play sets the goal and restarts the particles; Update moves them every frame, measured in
 * unscaled time.
 */
#include "screens/coins/particle_target_move_v2.h"

#include "engine/time/time.h"

ENGINE_REGISTER(ParticleTargetMoveV2);

void ParticleTargetMoveV2::Play(const engine::Vector3& target) {
  pos = target;
  RestoreEmission();
  Restart();
}

void ParticleTargetMoveV2::Update() {
  if (!par) return;
  MoveParticles(speed * engine::Time::unscaledDeltaTime());
}
