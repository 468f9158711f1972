/*
 * Steers live particles by reading them out, shifting their positions and writing them back. Awake
 * records the original emission, MoveParticles silences it on the first arrival, and
 * RestoreEmission brings it back before a replay, so Awake has to run before the others.
 */
#include "screens/coins/particle_homing.h"

#include "engine/scene/game_object.h"

ENGINE_REGISTER(ParticleHoming);

namespace {
constexpr float kStill = 0.00001f;
}  // namespace

void ParticleHoming::Fields(engine::FieldVisitor& v) {
  Super::Fields(v);
  v("speed", speed);
  v("oncePar", oncePar);
}

void ParticleHoming::Awake() {
  par = gameObject()->GetComponent<engine::ParticleSystem>();
  engine::ParticleSystem* system = par.get();
  if (!system) return;
  // Room for the largest particle count is taken up front, to spare the per-frame reads from
  // growing the buffer.
  arrPar.reserve(static_cast<size_t>(std::max(0, system->main().maxParticles)));
  const engine::ParticleEmissionModule& emission = system->emission();
  if (oncePar)
    originEmissionRate = emission.bursts.empty() ? 0.0f : emission.bursts.front().count.constant;
  else
    originEmissionRate = emission.rateOverTime.constant;
}

void ParticleHoming::RestoreEmission() {
  engine::ParticleSystem* system = par.get();
  if (!system) return;
  engine::ParticleEmissionModule& emission = system->emission();
  if (oncePar) {
    if (!emission.bursts.empty()) emission.bursts.front().count = originEmissionRate;
  } else {
    emission.rateOverTime = originEmissionRate;
  }
}

void ParticleHoming::Restart() {
  engine::ParticleSystem* system = par.get();
  if (!system) return;
  system->Stop(true);
  system->Play(true);
}

void ParticleHoming::MoveParticles(float step) {
  engine::ParticleSystem* system = par.get();
  if (!system) return;
  arrCount = system->GetParticles(arrPar);
  if (arrCount == 0) return;
  // Particles live in the system's simulation space.
  const engine::Vector3 target =
      system->main().simulationSpace == engine::ParticleSystemSimulationSpace::Local
          ? transform()->InverseTransformPoint(pos)
          : pos;
  for (int i = 0; i < arrCount; ++i) {
    engine::Particle& p = arrPar[static_cast<size_t>(i)];
    const engine::Vector3 to = target - p.position;
    const float d = to.magnitude();
    // A particle within one step is put on the target, so it cannot overshoot and swing back.
    if (d <= step) {
      p.position = target;
      p.remainingLifetime = 0;
      system->emission().rateOverTime = 0.0f;
    } else if (d > kStill) {
      // Scales the offset to the length of the step: at distance 2 with step 0.5 the particle
      // covers a quarter of the way.
      p.position += to * (step / d);
    }
  }
  // The array holds copies, so nothing moves or dies until it is written back.
  system->SetParticles(arrPar, arrCount);
}
