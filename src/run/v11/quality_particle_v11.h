#pragma once
#include "engine/scene/behaviour.h"

// Scales the particle system on its object to the device's quality tier when it starts: the
// greatest particle count of the tier and, when activeOverTime is set, its emission rate.
class QualityParticle_V11 : public engine::Behaviour {
  ENGINE_OBJECT(QualityParticle_V11, engine::Behaviour)

 public:
  void Start() override;
  void Fields(engine::FieldVisitor& v) override;

  int lv1Count = 1000;
  int lv2Count = 50;
  int lv3Count = 20;
  int lv4Count = 10;
  bool activeOverTime = false;
  float lv1EmissionOverTime = 55;
  float lv2EmissionOverTime = 55;
  float lv3EmissionOverTime = 55;
  float lv4EmissionOverTime = 55;
};
