#pragma once
#include "engine/physics/joint.h"

namespace engine {

// The ragdoll joint. Its swing and twist settings are kept for content; the solver holds the
// anchors together like any joint.
class CharacterJoint : public Joint {
  ENGINE_OBJECT(CharacterJoint, Joint)

  Vector3 axis{1, 0, 0};
  Vector3 swingAxis{0, 1, 0};

  void Fields(FieldVisitor& v) override;
};

}  // namespace engine
