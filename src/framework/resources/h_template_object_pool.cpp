/*
 * Supplies the pool base with clones of a referenced template, and names the common parent after
 * it.
 */
#include "framework/resources/h_template_object_pool.h"

#include "engine/core/fields.h"
#include "engine/core/log.h"
#include "engine/scene/instantiate.h"

ENGINE_REGISTER(HTemplateObjectPool);

void HTemplateObjectPool::Fields(engine::FieldVisitor& v) {
  v("template", template_);
  Super::Fields(v);
}

std::string HTemplateObjectPool::CommonParentName() const {
  engine::GameObject* original = template_.get();
  // The fallback keeps the parent named when the template is unset or destroyed; `AddNewItem` then
  // logs an error and gives null.
  return original ? original->name() : kUnnamedParent;
}

engine::GameObject* HTemplateObjectPool::AddNewItem() {
  engine::GameObject* original = template_.get();
  if (!original) {
    engine::Log::Error("A template object pool has no template (it was destroyed or never set)", this);
    return nullptr;
  }
  return engine::Instantiate(original, CommonParentTransform(), false);
}
