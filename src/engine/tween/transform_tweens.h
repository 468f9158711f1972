#pragma once
#include <memory>

#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"
#include "engine/tween/euler_rotation_tween.h"
#include "engine/tween/rotate_mode.h"
#include "engine/tween/value_tween.h"

namespace engine {

class Transform;

// Shortcuts for a Transform's placement. Each targets the transform, so killing by target
// finds them and a destroyed transform ends them untouched. A null transform logs an error
// and gives a killed tween.
namespace Tweens {

std::shared_ptr<ValueTween<Vector3>> Move(Transform* transform, Vector3 to, float duration,
                                          bool snapping = false);
std::shared_ptr<ValueTween<float>> MoveX(Transform* transform, float to, float duration,
                                         bool snapping = false);
std::shared_ptr<ValueTween<float>> MoveY(Transform* transform, float to, float duration,
                                         bool snapping = false);
std::shared_ptr<ValueTween<float>> MoveZ(Transform* transform, float to, float duration,
                                         bool snapping = false);
std::shared_ptr<ValueTween<Vector3>> LocalMove(Transform* transform, Vector3 to, float duration,
                                               bool snapping = false);
std::shared_ptr<ValueTween<float>> LocalMoveX(Transform* transform, float to, float duration,
                                              bool snapping = false);
std::shared_ptr<ValueTween<float>> LocalMoveY(Transform* transform, float to, float duration,
                                              bool snapping = false);
std::shared_ptr<ValueTween<float>> LocalMoveZ(Transform* transform, float to, float duration,
                                              bool snapping = false);

// Euler degrees; see RotateMode for the way round.
std::shared_ptr<EulerRotationTween> Rotate(Transform* transform, Vector3 toEuler, float duration,
                                           RotateMode mode = RotateMode::Fast);
std::shared_ptr<EulerRotationTween> LocalRotate(Transform* transform, Vector3 toEuler,
                                                float duration,
                                                RotateMode mode = RotateMode::Fast);
std::shared_ptr<ValueTween<Quaternion>> RotateQuaternion(Transform* transform, Quaternion to,
                                                         float duration);
std::shared_ptr<ValueTween<Quaternion>> LocalRotateQuaternion(Transform* transform,
                                                              Quaternion to, float duration);
// Turns the transform to face `towards` (a world point, read when the tween starts).
std::shared_ptr<ValueTween<Quaternion>> LookAt(Transform* transform, Vector3 towards,
                                               float duration, Vector3 up = Vector3::up());

// Local scale.
std::shared_ptr<ValueTween<Vector3>> Scale(Transform* transform, Vector3 to, float duration);
std::shared_ptr<ValueTween<Vector3>> Scale(Transform* transform, float to, float duration);
std::shared_ptr<ValueTween<float>> ScaleX(Transform* transform, float to, float duration);
std::shared_ptr<ValueTween<float>> ScaleY(Transform* transform, float to, float duration);
std::shared_ptr<ValueTween<float>> ScaleZ(Transform* transform, float to, float duration);

}  // namespace Tweens
}  // namespace engine
