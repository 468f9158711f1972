/*
 * Turns a distance ahead of the pivot into sideways and vertical shifts, and derives rotations
 * from the shifted points.
 */
#include "engine/platform/world_bend.h"

#include <algorithm>

namespace engine {
namespace {
constexpr float kUnitsPerTerm = 0.001f;
}

float WorldBend::Term(float z, float size, float offset, float length) {
  const float end = offset + length;
  if (z < end) {
    // Clamped so that nothing behind the offset bends. With size 2, offset 10 and no end, z = 20
    // gives 2 * 10 * 10 = 200, which Position scales to 0.2 units.
    const float ahead = std::max(z - offset, 0.0f);
    return size * ahead * ahead;
  }
  if (z > end) {
    const float sign = size >= 0 ? 1.0f : -1.0f;
    const float bent = std::max(length, 0.0f);
    return size * bent * bent + sign * size * size * length * (z - end);
  }
  return 0;
}

Vector3 WorldBend::Position(const Vector3& p) const {
  const float z = p.z - pivotZ;
  const float vertical = Term(z, size.x, offset.x, length.x);
  // Negated, so a positive term shifts the point towards -x.
  const float horizontal = -Term(z, size.y, offset.y, length.y);
  return Vector3(p.x + kUnitsPerTerm * horizontal, p.y + kUnitsPerTerm * vertical, p.z);
}

Quaternion WorldBend::Rotation(const Vector3& position, const Vector3& forward,
                               const Vector3& right) const {
  const Vector3 p0 = Position(position);
  // Directions come from bending the point and its neighbour one vector away, then taking the
  // difference.
  const Vector3 f = (Position(position + forward) - p0).normalized();
  const Vector3 r = (Position(position + right) - p0).normalized();
  return Quaternion::LookRotation(f, Vector3::Cross(f, r));
}

}  // namespace engine
