/*
 * Turns an object about z by adding speed times frame time to a running angle.
 */
#include "run/presentation/auto_rotate.h"

#include "engine/core/fields.h"

#include <cmath>

#include "engine/scene/transform.h"
#include "engine/time/time.h"

ENGINE_REGISTER(AutoRotate);

void AutoRotate::Update() {
  alpha += speed * engine::Time::deltaTime();
  const engine::Vector3 euler = transform()->eulerAngles();
  // Only the written angle is wrapped, alpha itself keeps growing: 370 is applied as 10.
  transform()->set_eulerAngles(engine::Vector3(euler.x, euler.y, std::fmod(alpha, 360.0f)));
}

void AutoRotate::Fields(engine::FieldVisitor& v) {
  Super::Fields(v);
  v("speed", speed);
  v("alpha", alpha);
}
