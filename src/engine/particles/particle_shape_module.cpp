/*
 * Picks a random start position and direction for one new particle from the chosen shape. Each
 * case works in the shape's own frame; the shared tail then scales the position, blends in a
 * random direction, and rotates and offsets the result.
 */
#include "engine/particles/particle_shape_module.h"

#include <cmath>

#include "engine/core/fields.h"
#include "engine/math/mathf.h"
#include "engine/math/quaternion.h"
#include "engine/math/random_source.h"

namespace engine {

void ParticleShapeModule::Sample(RandomSource& random, Vector3& pos, Vector3& dir) const {
  pos = Vector3::zero();
  dir = Vector3::forward();
  // Returns before any random draw and before the tail, so position, rotation and scale have no
  // effect either.
  if (!enabled) return;
  switch (shapeType) {
    case ParticleSystemShapeType::Cone: {
      // From the base disc, tilted outwards in proportion to the distance from the axis.
      Vector2 d = random.insideUnitCircle();
      float r = d.magnitude();
      pos = Vector3(d.x * radius, d.y * radius, 0);
      // r runs from 0 at the axis to 1 at the rim: with angle 25, a point at r = 0.5 leans 12.5
      // degrees.
      float tilt = r * angle * Mathf::Deg2Rad;
      Vector2 radial = r > 1e-6f ? Vector2(d.x / r, d.y / r) : Vector2(0, 0);
      dir = Vector3(radial.x * std::sin(tilt), radial.y * std::sin(tilt), std::cos(tilt));
      break;
    }
    case ParticleSystemShapeType::Sphere:
    case ParticleSystemShapeType::Hemisphere: {
      Vector3 p = random.insideUnitSphere();
      if (shapeType == ParticleSystemShapeType::Hemisphere) p.z = std::fabs(p.z);
      pos = p * radius;
      dir = p.sqrMagnitude() > 1e-12f ? p.normalized() : random.onUnitSphere();
      break;
    }
    case ParticleSystemShapeType::Box:
      pos = Vector3(random.Range(-0.5f, 0.5f), random.Range(-0.5f, 0.5f), random.Range(-0.5f, 0.5f));
      dir = Vector3::forward();
      break;
    case ParticleSystemShapeType::Circle: {
      Vector2 d = random.insideUnitCircle();
      pos = Vector3(d.x * radius, d.y * radius, 0);
      dir = d.sqrMagnitude() > 1e-12f ? Vector3(d.x, d.y, 0).normalized() : Vector3::right();
      break;
    }
  }
  // Only the position is scaled, so a stretched sphere keeps the directions of the round one. The
  // box gets its size here: scale.x = 4 turns -0.5..0.5 into -2..2.
  pos = Vector3::Scale(pos, scale);
  if (randomDirectionAmount > 0.0f)
    dir = Vector3::Lerp(dir, random.onUnitSphere(), Mathf::Clamp01(randomDirectionAmount)).normalized();
  Quaternion q = Quaternion::Euler(rotation);
  pos = q * pos + position;
  dir = q * dir;
}

void ParticleShapeModule::Fields(FieldVisitor& v) {
  v("enabled", enabled);
  v("shapeType", shapeType);
  v("angle", angle);
  v("radius", radius);
  v("position", position);
  v("rotation", rotation);
  v("scale", scale);
  v("randomDirectionAmount", randomDirectionAmount);
}

}  // namespace engine
