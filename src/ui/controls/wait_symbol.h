#pragma once
#include "engine/core/fields.h"
#include "engine/scene/behaviour.h"
#include "engine/ui/graphics/image.h"

// A waiting symbol's frame counter; the counter drives no sprite, so nothing changes on screen.
class WaitSymbol : public engine::Behaviour {
  ENGINE_OBJECT(WaitSymbol, engine::Behaviour)

  void Fields(engine::FieldVisitor& v) override;
  void Start() override;
  void Update() override;

  engine::Ref<engine::Image> m_Symobl;
  int TempSub = 0;
  float TempFrames = 0;
  float framesInterval = 0.06f;

 private:
  void UpdateSprite() {}
};
