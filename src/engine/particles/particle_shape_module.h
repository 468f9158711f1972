#pragma once
#include "engine/core/enum_names.h"
#include "engine/math/vector3.h"

namespace engine {

class FieldVisitor;
class RandomSource;

enum class ParticleSystemShapeType { Sphere = 0, Hemisphere = 2, Cone = 4, Box = 5, Circle = 10 };
ENGINE_ENUM_NAMES(ParticleSystemShapeType, {"Sphere", 0}, {"Hemisphere", 2}, {"Cone", 4}, {"Box", 5},
                  {"Circle", 10});

// Where new particles start and which way they fly, in the system's local space (the shape's
// axis is +z). Disabled: from the origin along +z.
struct ParticleShapeModule {
  bool enabled = true;
  ParticleSystemShapeType shapeType = ParticleSystemShapeType::Cone;
  float angle = 25.0f;   // cone half-angle, degrees
  float radius = 1.0f;
  Vector3 position;
  Vector3 rotation;      // Euler degrees
  Vector3 scale = Vector3::one();  // box size, and a stretch of the other shapes
  float randomDirectionAmount = 0.0f;

  // A start position and a unit direction.
  void Sample(RandomSource& random, Vector3& outPosition, Vector3& outDirection) const;
  void Fields(FieldVisitor& v);
};

}  // namespace engine
