#pragma once
#include <vector>

#include "engine/math/vector3.h"
#include "engine/platform/curved_world.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"

// Keeps the parts of a building on the bent road: each drawn part hangs under a holder that
// follows the road curve while it is in the run camera's range.
class BuildingScriptV11 : public engine::Behaviour {
  ENGINE_OBJECT(BuildingScriptV11, engine::Behaviour)

 public:
  static constexpr const char* kHolderName = "[Child]";
  static constexpr const char* kSkipTag = "Mark01";
  // Parts this far beyond the camera's far plane (in z) still follow the curve.
  static constexpr float kRangePastFarPlane = 35;

  // One part: its point in the building's space, its axes when found, and its holder.
  struct PartTransform {
    engine::Vector3 localPoint;
    engine::Vector3 forward;
    engine::Vector3 right;
    engine::Ref<engine::Transform> anchor;
  };

  void Start() override;
  void Update() override;
  void Fields(engine::FieldVisitor& v) override;

  float yOffset = 0;
  bool parentMode = false;  // hang each part's parent rather than the part
  std::vector<PartTransform> transforms;
  engine::Ref<engine::CurvedWorld> curvedWorld;  // found at start; not read further
};
