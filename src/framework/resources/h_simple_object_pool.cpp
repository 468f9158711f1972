/*
 * Supplies the pool base with new objects by loading the template at `prefabPath` and cloning it
 * under the common parent.
 */
#include "framework/resources/h_simple_object_pool.h"

#include "engine/assets/resources.h"
#include "engine/core/fields.h"
#include "engine/scene/instantiate.h"
#include "framework/core/composite_format.h"

ENGINE_REGISTER(HSimpleObjectPool);

void HSimpleObjectPool::Fields(engine::FieldVisitor& v) {
  v("prefabPath", prefabPath);
  Super::Fields(v);
}

engine::GameObject* HSimpleObjectPool::AddNewItem() {
  // Asks the engine directly, so these loads neither use nor fill the cache of HResourceManager.
  auto* original = engine::Resources::Load<engine::GameObject>(prefabPath);
  if (!original) return nullptr;
  engine::GameObject* clone = engine::Instantiate(original, CommonParentTransform(), false);
  if (clone) clone->set_name(framework::Format("{0}[{1}]", prefabPath, clone->GetInstanceID()));
  return clone;
}
