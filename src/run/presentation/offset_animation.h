#pragma once
#include "engine/scene/behaviour.h"

// Scrolls the renderer material's "_MainTex" offset from 0 to 1 on each axis after a start
// delay and a pass delay; looping waits the pass delay again before every pass.
class OffsetAnimation : public engine::Behaviour {
  ENGINE_OBJECT(OffsetAnimation, engine::Behaviour)

  void OnEnable() override;
  void Update() override;
  void Fields(engine::FieldVisitor& v) override;

  float offsetXSpeed = 0.0f;
  float offsetYSpeed = 0.0f;
  bool loop = false;
  float startDelayTime = 0.0f;
  float delayTime = 0.0f;

  float curStartDelayTime = 0.0f;
  float curDelayTime = 0.0f;
  float offsetX = 0.0f;
  float offsetY = 0.0f;

 private:
  void WriteOffset();
};
