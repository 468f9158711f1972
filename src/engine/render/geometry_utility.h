#pragma once
#include <array>

#include "engine/math/bounds.h"
#include "engine/math/matrix4x4.h"
#include "engine/render/plane.h"

namespace engine {

class Camera;

// View-volume tests. Planes face inwards, in the order left, right, bottom, top, near, far.
struct GeometryUtility {
  static std::array<Plane, 6> CalculateFrustumPlanes(const Camera& camera);
  // From a world-to-clip matrix (projection * worldToCamera).
  static std::array<Plane, 6> CalculateFrustumPlanes(const Matrix4x4& worldToClip);
  static bool TestPlanesAABB(const std::array<Plane, 6>& planes, const Bounds& bounds);
};

}  // namespace engine
