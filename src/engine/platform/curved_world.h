#pragma once
#include "engine/math/quaternion.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"
#include "engine/platform/world_bend.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/transform.h"

namespace engine {

// The scene's curved-world controller: the bend values the curved-world shaders read, an
// optional pivot the bends are measured from, and the same bend on the processor for objects
// that must sit on the drawn world. It keeps the global shader vectors "_V_CW_BendAxis" (sizes)
// and "_V_CW_BendOffset" (offsets) in step with its values; the software renderer draws the
// scene through `Bend()`. One per scene: the one enabled last is current.
class CurvedWorld : public Behaviour {
  ENGINE_OBJECT(CurvedWorld, Behaviour)

 public:
  static constexpr const char* kBendAxisName = "_V_CW_BendAxis";
  static constexpr const char* kBendOffsetName = "_V_CW_BendOffset";

  // The current controller, or null.
  static CurvedWorld* Current();

  // Sizes and offsets: x up-down, y left-right; z is a third bend this runner mode ignores.
  Vector3 bendSize;
  Vector3 bendOffset;
  // How far each bend runs before it goes straight (x up-down, y left-right); no end unless a
  // caller sets one.
  Vector2 bendLength{WorldBend::kNoEnd, WorldBend::kNoEnd};
  Ref<Transform> pivotPoint;

  void SetBendUpDownSize(float value);
  void SetBendUpDownOffset(float value);
  void SetBendLeftRightSize(float value);
  void SetBendLeftRightOffset(float value);
  void SetBendLength(Vector2 value);

  // The bend as it stands, pivot included.
  WorldBend Bend() const;
  // `position` where the bent world draws it.
  Vector3 TransformPosition(const Vector3& position) const;
  // The orientation that follows the bent world at `position`.
  Quaternion TransformRotation(const Vector3& position, const Vector3& forward,
                               const Vector3& right) const;

  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;
  void Fields(FieldVisitor& v) override;

 private:
  // Writes the sizes and offsets to the global shader vectors.
  void PublishGlobals() const;
};

}  // namespace engine
