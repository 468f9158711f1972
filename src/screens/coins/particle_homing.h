#pragma once
#include <vector>

#include "engine/core/fields.h"
#include "engine/math/vector3.h"
#include "engine/particles/particle.h"
#include "engine/particles/particle_system.h"
#include "engine/scene/behaviour.h"

// Base of the components that carry the live particles of their system to a target point.
// Particles that reach it die at once and stop further emission.
class ParticleHoming : public engine::Behaviour {
  ENGINE_OBJECT(ParticleHoming, engine::Behaviour)

 public:
  void Fields(engine::FieldVisitor& v) override;
  void Awake() override;

  engine::Ref<engine::ParticleSystem> par;
  std::vector<engine::Particle> arrPar;
  int arrCount = 0;
  float speed = 0.1f;
  // The emission rate, or the first burst's count with `oncePar`; read when the system wakes.
  float originEmissionRate = 0;
  // The target point (world space).
  engine::Vector3 pos;
  bool oncePar = false;

 protected:
  ParticleHoming() = default;
  // Emission back to its value at wake-up.
  void RestoreEmission();
  // Stops the system and plays it again with its children.
  void Restart();
  // Reads the live particles into arrPar and moves each by `step` toward pos; writes them back.
  void MoveParticles(float step);
};
