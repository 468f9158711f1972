/*
 * Turns the object around an axis in its own space, scaling the step by frame time so the rate
 * does not depend on the frame rate.
 */
#include "run/presentation/rotation.h"

#include "engine/core/fields.h"

#include "engine/scene/transform.h"
#include "engine/time/time.h"

ENGINE_REGISTER(Rotation);

void Rotation::Update() {
  transform()->Rotate(axis, speed * engine::Time::deltaTime(), engine::Space::Self);
}

void Rotation::Fields(engine::FieldVisitor& v) {
  Super::Fields(v);
  v("speed", speed);
  v("axis", axis);
}
