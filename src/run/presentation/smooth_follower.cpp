/*
 * Registers the component and exposes its one flag as a field.
 */
#include "run/presentation/smooth_follower.h"

#include "engine/core/fields.h"

ENGINE_REGISTER(SmoothFollower);

void SmoothFollower::Fields(engine::FieldVisitor& v) {
  Super::Fields(v);
  v("active", active);
}
