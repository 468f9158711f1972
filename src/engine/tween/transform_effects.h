#pragma once
#include <memory>

#include "engine/math/vector3.h"
#include "engine/tween/jump_tween.h"
#include "engine/tween/punch_tween.h"
#include "engine/tween/shake_tween.h"

namespace engine {

class Transform;

// Punches, shakes and jumps of a Transform; each targets the transform. Punches and shakes
// end where they started. Rotations are in local Euler degrees.
namespace Tweens {

std::shared_ptr<PunchTween> PunchPosition(Transform* transform, Vector3 punch, float duration,
                                          int vibrato = 10, float elasticity = 1.0f);
std::shared_ptr<PunchTween> PunchScale(Transform* transform, Vector3 punch, float duration,
                                       int vibrato = 10, float elasticity = 1.0f);
std::shared_ptr<PunchTween> PunchRotation(Transform* transform, Vector3 punch, float duration,
                                          int vibrato = 10, float elasticity = 1.0f);

// Local position; a float strength shakes every axis by that much.
std::shared_ptr<ShakeTween> ShakePosition(Transform* transform, float duration, Vector3 strength,
                                          int vibrato = 10, float randomness = 90.0f,
                                          bool fadeOut = true);
std::shared_ptr<ShakeTween> ShakePosition(Transform* transform, float duration,
                                          float strength = 1.0f, int vibrato = 10,
                                          float randomness = 90.0f, bool fadeOut = true);
std::shared_ptr<ShakeTween> ShakeScale(Transform* transform, float duration, Vector3 strength,
                                       int vibrato = 10, float randomness = 90.0f,
                                       bool fadeOut = true);
std::shared_ptr<ShakeTween> ShakeRotation(Transform* transform, float duration, Vector3 strength,
                                          int vibrato = 10, float randomness = 90.0f,
                                          bool fadeOut = true);

// World position, to `to` in `jumps` arcs of height `power`.
std::shared_ptr<JumpTween> Jump(Transform* transform, Vector3 to, float power, int jumps,
                                float duration, bool snapping = false);
std::shared_ptr<JumpTween> LocalJump(Transform* transform, Vector3 to, float power, int jumps,
                                     float duration, bool snapping = false);

}  // namespace Tweens
}  // namespace engine
