/*
 * Clones the SDK templates in list order from a routine spread over frames, which holds the root
 * by a checked reference instead of relying on this.
 */
#include "services/sdk/sdk_init.h"

#include "engine/core/fields.h"
#include "engine/core/log.h"
#include "engine/routine/waits.h"
#include "engine/scene/transform.h"
#include "framework/resources/instance_helper.h"

ENGINE_REGISTER(SDKInit);

void SDKInit::Fields(engine::FieldVisitor& v) {
  Super::Fields(v);
  v("SDKItem", SDKItem);
  v("waitFrame", waitFrame);
}

engine::Routine SDKInit::Init_SDK() {
  engine::Ref<SDKInit> self(this);  // the routine may be hosted elsewhere and outlive the root
  co_await engine::NextFrame{};
  // The reference is tested again after each template's waits, since the root can be destroyed
  // during them.
  for (size_t i = 0; self && i < self->SDKItem.size(); ++i) {
    engine::GameObject* item = self->SDKItem[i].get();
    if (!item) continue;
    InstanceHelper::InstantiateGameObjSync(item, self->transform());
    // With three templates and waitFrame {2, 0}, the waits are 2, 0 and 1 frames.
    const int frames = i < self->waitFrame.size() ? self->waitFrame[i] : 1;
    for (int f = 0; f < frames; ++f) co_await engine::NextFrame{};
  }
  if (!self) engine::Log::Warning("SDKInit: the SDK root went away during start-up");
}
