#pragma once
#include "engine/math/ray.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"
#include "engine/ui/canvas_camera.h"
#include "engine/ui/rect_transform.h"

namespace engine {

// Screen-space helpers for rects. A null camera means a screen-space overlay canvas, where
// world x/y are screen pixels.
class RectTransformUtility {
 public:
  static Ray ScreenPointToRay(const ICanvasCamera* cam, Vector2 screenPoint);
  static Vector2 WorldToScreenPoint(const ICanvasCamera* cam, const Vector3& worldPoint);
  // The point on the rect's plane under the screen point; false when the plane is edge-on.
  static bool ScreenPointToWorldPointInRectangle(const RectTransform* rect, Vector2 screenPoint,
                                                 const ICanvasCamera* cam, Vector3& worldPoint);
  static bool ScreenPointToLocalPointInRectangle(const RectTransform* rect, Vector2 screenPoint,
                                                 const ICanvasCamera* cam, Vector2& localPoint);
  static bool RectangleContainsScreenPoint(const RectTransform* rect, Vector2 screenPoint,
                                           const ICanvasCamera* cam = nullptr);
  // Mirrors the layout along an axis (0 horizontal, 1 vertical): pivot, and unless
  // keepPositioning, anchors and anchored position too.
  static void FlipLayoutOnAxis(RectTransform* rect, int axis, bool keepPositioning, bool recursive);
  // Swaps x and y of the layout values.
  static void FlipLayoutAxes(RectTransform* rect, bool keepPositioning, bool recursive);
};

}  // namespace engine
