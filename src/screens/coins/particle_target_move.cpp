/*
 * Runs a delayed, accelerating flight of particles. Play restarts the emission and schedules
 * setActive; from then on Update moves the particles until none are left.
 */
#include "screens/coins/particle_target_move.h"

#include "engine/core/log.h"
#include "engine/routine/waits.h"
#include "engine/time/time.h"

ENGINE_REGISTER(ParticleTargetMove);

void ParticleTargetMove::Fields(engine::FieldVisitor& v) {
  Super::Fields(v);
  v("delayTime", delayTime);
  v("speedAddDelta", speedAddDelta);
}

void ParticleTargetMove::Awake() {
  ParticleHoming::Awake();
  speedAdd = 0;
}

void ParticleTargetMove::Play(const engine::Vector3& target) {
  engine::Log::Info("ParticleTargetMove: target " + target.ToString());
  pos = target;
  // A pending activation from an earlier Play would otherwise start this flight too early.
  StopCoroutine(activation_);
  activation_ = StartCoroutine(ActivateLater());
  RestoreEmission();
  speedAdd = 0;
  isActive = false;
  Restart();
}

engine::Routine ParticleTargetMove::ActivateLater() {
  const engine::WaitForSeconds delay(delayTime + 0.01f);
  co_await delay;
  setActive();
}

void ParticleTargetMove::setActive() {
  isActive = true;
  timer = 0;
}

void ParticleTargetMove::Update() {
  engine::ParticleSystem* system = par.get();
  if (!isActive || !system) return;
  timer += engine::Time::deltaTime();
  arrCount = system->particleCount();
  // An empty system ends the flight only after a full second, which leaves time for particles to
  // appear.
  if (arrCount == 0 && timer >= 1) {
    isActive = false;
    system->Stop();
    speedAdd = 0;
    return;
  }
  const float dt = engine::Time::unscaledDeltaTime();
  // With speed 0.1 and speedAddDelta 2, half a second of homing gives 1.1 units per second.
  speedAdd += dt * speedAddDelta;
  MoveParticles((speed + speedAdd) * dt);
}
