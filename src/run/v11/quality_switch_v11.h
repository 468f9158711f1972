#pragma once
#include "engine/scene/behaviour.h"

// Keeps its object only on the quality tiers up to ActiveQualityLevel (1 is the best tier):
// on a lower tier the object is deactivated when it starts.
class QualitySwitch_V11 : public engine::Behaviour {
  ENGINE_OBJECT(QualitySwitch_V11, engine::Behaviour)

 public:
  void Start() override;
  void Fields(engine::FieldVisitor& v) override;

  int ActiveQualityLevel = 1;
};
