#pragma once
#include "engine/math/vector3.h"
#include "engine/scene/behaviour.h"

// Scenery placed relative to the run's start: at each run's first moment it moves by the
// road's distance and height at that moment, keeping its place beside the road.
class InitOffset : public engine::Behaviour {
  ENGINE_OBJECT(InitOffset, engine::Behaviour)

 public:
  void Start() override;
  void OnDestroy() override;
  // Places the object at startInit + (0, road height, road distance) at song time -delay.
  void OnGameInit_Pre();

  engine::Vector3 startInit;  // world position when it started

 private:
  bool subscribed_ = false;
};
