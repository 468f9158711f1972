#pragma once
#include "engine/math/quaternion.h"
#include "engine/math/ray.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"

namespace engine {

// What the UI needs from a camera: projection both ways, the viewing direction and its culling
// mask. A camera component implements it (tests use a small orthographic one).
class ICanvasCamera {
 public:
  virtual ~ICanvasCamera() = default;
  virtual Vector3 WorldToScreenPoint(const Vector3& world) const = 0;
  // `screen.z` is the distance in front of the camera.
  virtual Vector3 ScreenToWorldPoint(const Vector3& screen) const = 0;
  virtual Ray ScreenPointToRay(const Vector2& screen) const = 0;
  virtual Quaternion cameraRotation() const = 0;
  virtual int cullingMask() const = 0;
};

}  // namespace engine
