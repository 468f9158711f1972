#pragma once
#include "engine/math/vector3.h"
#include "engine/scene/behaviour.h"

// A scenery chunk that leaps ahead by the length of its whole row of chunks once the player has
// passed it, and goes back to its place when a run is prepared.
class BuildingLoopScriptV11 : public engine::Behaviour {
  ENGINE_OBJECT(BuildingLoopScriptV11, engine::Behaviour)

 public:
  void Start() override;
  void Update() override;
  void OnDestroy() override;
  void Fields(engine::FieldVisitor& v) override;

  float length = 0;    // of one chunk along z
  int chunkCount = 2;  // chunks in the row
  float currentZ = 0;
  engine::Vector3 initPosition;

 private:
  void OnGameInit();
  bool subscribed_ = false;
};
