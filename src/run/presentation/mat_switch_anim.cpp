/*
 * Counts a timer down by frame time and, when it runs out, steps an index through the material
 * list and assigns that entry to the renderer found in Awake.
 */
#include "run/presentation/mat_switch_anim.h"

#include "engine/core/fields.h"
#include "engine/scene/component_lookup.h"

#include "engine/math/random.h"
#include "engine/time/time.h"

ENGINE_REGISTER(MatSwitchAnim);

void MatSwitchAnim::Awake() {
  r = GetComponent<engine::Renderer>();
  time = engine::Random::Range(timeMin, timeMax);
}

void MatSwitchAnim::Update() {
  timer -= engine::Time::deltaTime();
  if (timer > 0) return;
  timer = time;
  // The index advances before it is used, so three materials show as entries 1, 2, 0, 1 and so on.
  ++index;
  if (index >= static_cast<int>(materials.size())) index = 0;
  if (materials.empty()) return;
  if (engine::Renderer* renderer = r.get())
    renderer->set_material(materials[static_cast<size_t>(index)].get());
}

void MatSwitchAnim::Fields(engine::FieldVisitor& v) {
  Super::Fields(v);
  v("materials", materials);
  v("timeMin", timeMin);
  v("timeMax", timeMax);
}
