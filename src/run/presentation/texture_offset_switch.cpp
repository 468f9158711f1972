/*
 * Picks a texture row from the clock rather than from a counter: real time divided by the
 * interval, floored and wrapped by the row count, gives the vertical offset. Stopping leaves the
 * last offset on the material, and starting again shows whichever row the clock has reached, not
 * the first.
 */
#include "run/presentation/texture_offset_switch.h"

#include "engine/core/fields.h"

#include <cmath>

#include "engine/core/log.h"
#include "engine/render/material.h"
#include "engine/time/time.h"

ENGINE_REGISTER(TextureOffsetSwitch);

void TextureOffsetSwitch::Update() {
  if (!started) return;
  // The negated comparison also refuses a NaN interval, which a plain "interval <= 0" would let
  // through.
  if (offsetInterval <= 0 || !(interval > 0)) {
    // Rows and row time divide below; report once instead of every frame.
    if (!reported_)
      engine::Log::Error(
          "TextureOffsetSwitch on " + name() + ": interval and offsetInterval must be above 0",
          this);
    reported_ = true;
    return;
  }
  engine::Renderer* renderer = targetRenderer.get();
  engine::Material* material = renderer ? renderer->material() : nullptr;
  if (!material) return;
  // At 0.73 s with an interval of 0.1 and 5 rows, n is 7, the row is 2 and the offset is 0.4.
  const auto n =
      static_cast<long long>(std::floor(engine::Time::realtimeSinceStartupAsDouble() / interval));
  const long long cell = n % offsetInterval;
  material->SetTextureOffset(
      "_MainTex",
      engine::Vector2(0.0f, static_cast<float>(cell) / static_cast<float>(offsetInterval)));
}

void TextureOffsetSwitch::Fields(engine::FieldVisitor& v) {
  Super::Fields(v);
  v("targetRenderer", targetRenderer);
  v("interval", interval);
  v("offsetInterval", offsetInterval);
}

void TextureOffsetSwitch::RegisterMethods(engine::MethodTable& t) {
  t.Add("OnStart", &TextureOffsetSwitch::OnStart);
  t.Add("OnEnd", &TextureOffsetSwitch::OnEnd);
}
