/*
 * Copies the shared sway angle to this object's y rotation while it plays, and otherwise shrinks
 * the local angles toward zero.
 */
#include "run/presentation/global_rotation.h"

#include "engine/math/mathf.h"
#include "engine/scene/transform.h"
#include "engine/time/time.h"
#include "run/presentation/rotation_contorl.h"

ENGINE_REGISTER(GlobalRotation);

void GlobalRotation::Update() {
  RotationContorl* control = RotationContorl::Instance();
  if (!control) return;
  if (control->Playing) {
    transform()->set_localEulerAngles(engine::Vector3(0, control->roataion, 0));
    return;
  }
  // A frame of 0.1 seconds removes a tenth of each angle; the clamp stops a frame over one second
  // from overshooting zero.
  const float step = engine::Mathf::Clamp01(engine::Time::deltaTime());
  const engine::Vector3 euler = transform()->localEulerAngles();
  transform()->set_localEulerAngles(euler + (engine::Vector3(0, 0, 0) - euler) * step);
}
