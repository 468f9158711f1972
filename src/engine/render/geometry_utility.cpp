#include "engine/render/geometry_utility.h"

#include "engine/render/camera.h"

namespace engine {

std::array<Plane, 6> GeometryUtility::CalculateFrustumPlanes(const Camera& camera) {
  return CalculateFrustumPlanes(camera.projectionMatrix() * camera.worldToCameraMatrix());
}

std::array<Plane, 6> GeometryUtility::CalculateFrustumPlanes(const Matrix4x4& m) {
  // Each clip-space bound -w <= x, y, z <= w is a sum or difference of two matrix rows.
  Vector4 r0 = m.GetRow(0), r1 = m.GetRow(1), r2 = m.GetRow(2), r3 = m.GetRow(3);
  auto make = [](Vector4 p) {
    Vector3 n(p.x, p.y, p.z);
    float len = n.magnitude();
    Plane plane;
    plane.normal = len > 0 ? n / len : Vector3::up();
    plane.distance = len > 0 ? p.w / len : 0.0f;
    return plane;
  };
  return {make(r3 + r0), make(r3 - r0), make(r3 + r1), make(r3 - r1), make(r3 + r2), make(r3 - r2)};
}

bool GeometryUtility::TestPlanesAABB(const std::array<Plane, 6>& planes, const Bounds& b) {
  for (const Plane& p : planes) {
    // The box corner furthest along the normal decides whether any of it is inside.
    Vector3 corner(p.normal.x >= 0 ? b.max().x : b.min().x, p.normal.y >= 0 ? b.max().y : b.min().y,
                   p.normal.z >= 0 ? b.max().z : b.min().z);
    if (p.GetDistanceToPoint(corner) < 0) return false;
  }
  return true;
}

}  // namespace engine
