/*
 * Builds field-of-view and orthographic-size tweens for a camera through OnTarget, each with a
 * name and a pair of accessors.
 */
#include "engine/tween/camera_tweens.h"

#include "engine/render/camera.h"
#include "engine/tween/targeted_tween.h"

namespace engine {
namespace Tweens {

std::shared_ptr<ValueTween<float>> FieldOfView(Camera* camera, float degrees, float duration) {
  // The accessors use the camera's field directly, so eased values that overshoot are written as
  // they come.
  return OnTarget<float>(
      "FieldOfView", camera, [](Camera& c) { return c.fieldOfView; },
      [](Camera& c, float v) { c.fieldOfView = v; }, degrees, duration);
}

std::shared_ptr<ValueTween<float>> OrthoSize(Camera* camera, float size, float duration) {
  return OnTarget<float>(
      "OrthoSize", camera, [](Camera& c) { return c.orthographicSize; },
      [](Camera& c, float v) { c.orthographicSize = v; }, size, duration);
}

}  // namespace Tweens
}  // namespace engine
