#pragma once
#include "engine/math/matrix4x4.h"
#include "engine/math/vector3.h"
#include "engine/render/pixel_rect.h"

namespace engine {

class Camera;

// Where a software-rendered pass lands: world to clip space, the viewport on the target and
// the eye it is seen from.
struct RenderView {
  Matrix4x4 worldToClip;
  PixelRect viewport;
  Vector3 eye;
  Vector3 forward{0, 0, 1};
  Vector3 right{1, 0, 0}, up{0, 1, 0};  // the eye's axes, for camera-facing quads
  bool orthographic = false;
  int cullingMask = -1;

  // `camera` seen through `viewport` of the target.
  static RenderView OfCamera(const Camera& camera, const PixelRect& viewport);
  // Screen pixels (origin bottom left) over the whole viewport, with no depth: overlay UI
  // and the debug GUI are never clipped by near or far planes.
  static RenderView ScreenOverlay(float screenWidth, float screenHeight, const PixelRect& viewport);

  // The pixels whose centres the projected points enclose; false when a point is behind the
  // eye (the caller then leaves the area unclipped).
  bool PixelBounds(const Vector3* points, int count, PixelRect& out) const;
};

// The part of a target that `normalized` (0..1 from the bottom left) covers.
PixelRect ViewportPixels(float x, float y, float width, float height, int targetWidth,
                         int targetHeight);

}  // namespace engine
