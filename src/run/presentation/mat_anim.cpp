/*
 * Accumulates scaled frame time and writes it to one float parameter on the materials of the mesh
 * renderer that Start looked up. Switching the flag off freezes the value, and switching it on
 * again resumes from there.
 */
#include "run/presentation/mat_anim.h"

#include "engine/core/fields.h"
#include "engine/scene/component_lookup.h"

#include "engine/render/material.h"
#include "engine/time/time.h"

ENGINE_REGISTER(MatAnim);

void MatAnim::Start() {
  meshRenderer = GetComponent<engine::MeshRenderer>();
  timer = 0;
}

void MatAnim::Update() {
  if (!TimeAnimation) return;
  timer += engine::Time::deltaTime() * speed;
  if (engine::MeshRenderer* renderer = meshRenderer.get())
    for (engine::Material* material : renderer->materials())
      if (material) material->SetFloat(paramName, timer);
}

void MatAnim::Fields(engine::FieldVisitor& v) {
  Super::Fields(v);
  v("paramName", paramName);
  v("TimeAnimation", TimeAnimation);
  v("speed", speed);
}
