/*
 * Plays one of two camera clips on request, through the per-world instance that Awake records
 * along with the animation component of the same object.
 */
#include "finish_lines/fl_camera_anim.h"

#include "engine/scene/game_object.h"
#include "framework/core/world_local.h"

ENGINE_REGISTER(FL_CameraAnim);

namespace {
struct CameraAnimInstance {
  engine::Ref<FL_CameraAnim> instance;
};
}  // namespace

FL_CameraAnim* FL_CameraAnim::Instance() {
  return framework::WorldLocal<CameraAnimInstance>().instance.get();
}

void FL_CameraAnim::Awake() {
  framework::WorldLocal<CameraAnimInstance>().instance = this;
  anim = GetComponent<engine::Animation>();
}

void FL_CameraAnim::Do(int type) {
  // Without an animation component, or before Awake, the request is dropped.
  if (!anim) return;
  if (type == 0) anim->Play("Camera_00");
  if (type == 1) anim->Play("Camera_01");
}
