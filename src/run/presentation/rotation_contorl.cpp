/*
 * Computes one swaying angle and publishes its component through a world-local slot, so readers
 * fetch it by Instance. Awake fills the slot, OnDestroy empties it, and Update moves the angle
 * only while Playing is set.
 */
#include "run/presentation/rotation_contorl.h"

#include "engine/core/fields.h"

#include "engine/math/mathf.h"
#include "engine/time/time.h"
#include "framework/core/world_local.h"

ENGINE_REGISTER(RotationContorl);

namespace {
struct RotationContorlInstance {
  engine::Ref<RotationContorl> value;
};
}  // namespace

RotationContorl* RotationContorl::Instance() {
  auto* slot = framework::WorldLocalOrNull<RotationContorlInstance>();
  return slot ? slot->value.get() : nullptr;
}

void RotationContorl::Awake() { framework::WorldLocal<RotationContorlInstance>().value = this; }

void RotationContorl::OnDestroy() {
  auto& slot = framework::WorldLocal<RotationContorlInstance>();
  // A control that woke later may have taken the slot, so only the current holder clears it.
  if (slot.value.get() == this) slot.value = nullptr;
}

void RotationContorl::StartRotation() {
  Playing = true;
  // The angle and the timer are kept, so a restart continues from where the sway stopped, heading
  // for rotationNum first.
  targetRotation = rotationNum;
}

void RotationContorl::Update() {
  if (!Playing) return;
  const float dt = engine::Time::deltaTime();
  if (tempTimer > duration) {
    tempTimer = 0;
    targetRotation = -targetRotation;
  } else {
    // A duration of 0 or less snaps to the target rather than dividing by it.
    const float step = duration > 0 ? engine::Mathf::Clamp01(dt / duration) : 1.0f;
    // Each frame closes dt / duration of the remaining gap, so the motion slows as it nears the
    // target: with 0.1 s frames and a duration of 1 s, a gap of 10 shrinks to 9, then 8.1.
    roataion += (targetRotation - roataion) * step;
  }
  tempTimer += dt;
}

void RotationContorl::Fields(engine::FieldVisitor& v) {
  Super::Fields(v);
  v("rotationNum", rotationNum);
  v("duration", duration);
}

void RotationContorl::RegisterMethods(engine::MethodTable& t) {
  t.Add("StartRotation", &RotationContorl::StartRotation);
  t.Add("EndRotation", &RotationContorl::EndRotation);
}
