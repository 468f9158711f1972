#pragma once
#include "engine/core/fields.h"
#include "engine/scene/behaviour.h"

// A spinner that turns its object about z in whole steps: IconSplitCount positions per turn,
// one every timeInterval seconds of scaled time, while active.
class WaitIcon : public engine::Behaviour {
  ENGINE_OBJECT(WaitIcon, engine::Behaviour)

  void Fields(engine::FieldVisitor& v) override;
  void Update() override;
  void Play();
  void Stop();

  int IconSplitCount = 12;
  float timeInterval = 0.15f;
  bool active = false;
  float addEulerCount = 0;
  float timer = 0;
};
