#pragma once
#include <memory>

#include "engine/tween/value_tween.h"

namespace engine {

class Camera;

// Shortcuts for a camera's projection; each targets the camera.
namespace Tweens {

std::shared_ptr<ValueTween<float>> FieldOfView(Camera* camera, float degrees, float duration);
std::shared_ptr<ValueTween<float>> OrthoSize(Camera* camera, float size, float duration);

}  // namespace Tweens
}  // namespace engine
