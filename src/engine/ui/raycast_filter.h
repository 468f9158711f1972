#pragma once
#include "engine/math/vector2.h"
#include "engine/ui/canvas_camera.h"

namespace engine {

// A component on a graphic or one of its parents that can reject a ray test at a point
// (masks, canvas groups, alpha-tested images, or any game component).
class ICanvasRaycastFilter {
 public:
  virtual ~ICanvasRaycastFilter() = default;
  virtual bool IsRaycastLocationValid(Vector2 screenPoint, const ICanvasCamera* eventCamera) const = 0;
};

}  // namespace engine
