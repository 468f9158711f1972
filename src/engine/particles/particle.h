#pragma once
#include <cstdint>

#include "engine/math/color.h"
#include "engine/math/vector3.h"

namespace engine {

// One live particle, in the system's simulation space (local or world).
struct Particle {
  Vector3 position;
  Vector3 velocity;
  Color startColor = Color::white();
  float startSize = 1.0f;
  float rotation = 0.0f;  // degrees
  float angularVelocity = 0.0f;
  float remainingLifetime = 0.0f;
  float startLifetime = 0.0f;
  uint32_t randomSeed = 0;

  float age() const { return startLifetime - remainingLifetime; }
};

}  // namespace engine
