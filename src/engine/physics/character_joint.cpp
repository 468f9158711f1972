/*
 * Registers the joint and passes its two axes to field visitors, after the base fields.
 */
#include "engine/physics/character_joint.h"

#include "engine/core/fields.h"

namespace engine {

ENGINE_REGISTER(CharacterJoint);

void CharacterJoint::Fields(FieldVisitor& v) {
  Joint::Fields(v);
  v("axis", axis);
  v("swingAxis", swingAxis);
}

}  // namespace engine
