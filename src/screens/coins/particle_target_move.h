#pragma once
#include "engine/routine/routine.h"
#include "screens/coins/particle_homing.h"

// Coin particles that home in on a point after a delay, faster and faster.
class ParticleTargetMove : public ParticleHoming {
  ENGINE_OBJECT(ParticleTargetMove, ParticleHoming)

 public:
  void Fields(engine::FieldVisitor& v) override;
  void Awake() override;
  void Update() override;

  // Re-emits and, after delayTime, carries the particles to `target` (world space).
  void Play(const engine::Vector3& target);
  void setActive();

  float delayTime = 1;
  // Speed gained per second of homing.
  float speedAddDelta = 2;
  bool isActive = false;
  float timer = 0;
  float speedAdd = 0;

 private:
  engine::Routine ActivateLater();
  engine::Coroutine activation_;
};
