#pragma once
#include <vector>

#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/scene/behaviour.h"

// Cycles the renderer's material through `materials`, one step every `time` seconds (drawn
// once from [timeMin, timeMax] when it wakes); the first step is in the first frame.
class MatSwitchAnim : public engine::Behaviour {
  ENGINE_OBJECT(MatSwitchAnim, engine::Behaviour)

  void Awake() override;
  void Update() override;
  void Fields(engine::FieldVisitor& v) override;

  std::vector<engine::Ref<engine::Material>> materials;
  float timeMin = 0.0f;
  float timeMax = 0.0f;

  engine::Ref<engine::Renderer> r;
  float timer = 0.0f;
  int index = 0;
  float time = 0.0f;
};
