/*
 * Accumulates scaled time and writes it to the chosen axes of a texture offset on the materials of
 * the mesh renderer found in Start. The timer keeps running even while there is no renderer.
 */
#include "run/presentation/uv_anim.h"

#include "engine/core/fields.h"
#include "engine/scene/component_lookup.h"

#include "engine/render/material.h"
#include "engine/time/time.h"

ENGINE_REGISTER(UVAnim);

void UVAnim::Start() {
  meshRenderer = GetComponent<engine::MeshRenderer>();
  timer = 0;
}

void UVAnim::Update() {
  timer += engine::Time::deltaTime() * speed;
  engine::MeshRenderer* renderer = meshRenderer.get();
  if (!renderer) return;
  for (engine::Material* material : renderer->materials()) {
    if (!material) continue;
    // The current offset is read first so that an axis whose flag is off keeps the value it has on
    // the material.
    engine::Vector2 offset = material->GetTextureOffset(paramName);
    if (x) offset.x = timer;
    if (y) offset.y = timer;
    material->SetTextureOffset(paramName, offset);
  }
}

void UVAnim::Fields(engine::FieldVisitor& v) {
  Super::Fields(v);
  v("paramName", paramName);
  v("x", x);
  v("y", y);
  v("speed", speed);
}
