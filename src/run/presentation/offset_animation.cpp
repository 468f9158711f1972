/*
 * Moves a texture offset through stages timed by accumulated frame time: a start delay that runs
 * once per enable, a pass delay, then the scroll itself. OnEnable resets both timers and the
 * offset, so each enable replays the sequence.
 */
#include "run/presentation/offset_animation.h"

#include "engine/core/fields.h"
#include "engine/scene/component_lookup.h"

#include <algorithm>

#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/time/time.h"

ENGINE_REGISTER(OffsetAnimation);

void OffsetAnimation::WriteOffset() {
  auto* renderer = GetComponent<engine::Renderer>();
  engine::Material* material = renderer ? renderer->material() : nullptr;
  if (material) material->SetTextureOffset("_MainTex", engine::Vector2(offsetX, offsetY));
}

void OffsetAnimation::OnEnable() {
  curStartDelayTime = 0;
  curDelayTime = 0;
  offsetX = 0;
  offsetY = 0;
  WriteOffset();
}

void OffsetAnimation::Update() {
  const float dt = engine::Time::deltaTime();
  curStartDelayTime += dt;
  if (curStartDelayTime < startDelayTime) return;
  curDelayTime += dt;
  if (curDelayTime <= delayTime) return;
  // The axes stop at 1 independently: with speeds 0.5 and 0.25, x waits at 1 after two seconds
  // while y needs four.
  offsetX = std::min(offsetX + dt * offsetXSpeed, 1.0f);
  offsetY = std::min(offsetY + dt * offsetYSpeed, 1.0f);
  WriteOffset();
  // An axis with zero speed counts as finished, otherwise a one-axis scroll would never loop.
  const bool xDone = offsetXSpeed == 0 || offsetX >= 1.0f;
  const bool yDone = offsetYSpeed == 0 || offsetY >= 1.0f;
  if (loop && xDone && yDone) {
    // The reset is not written here, so the material keeps showing the end offset during the next
    // pass delay.
    curDelayTime = 0;
    offsetX = 0;
    offsetY = 0;
  }
}

void OffsetAnimation::Fields(engine::FieldVisitor& v) {
  Super::Fields(v);
  v("offsetXSpeed", offsetXSpeed);
  v("offsetYSpeed", offsetYSpeed);
  v("loop", loop);
  v("startDelayTime", startDelayTime);
  v("delayTime", delayTime);
}
