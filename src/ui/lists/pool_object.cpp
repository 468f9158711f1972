/*
 * Registers the pool marker component and lists its fields for visitors.
 */
#include "ui/lists/pool_object.h"

#include "engine/core/fields.h"

namespace SG {

ENGINE_REGISTER(PoolObject);

void PoolObject::Fields(engine::FieldVisitor& v) {
  Component::Fields(v);
  v("poolName", poolName);
  v("isPooled", isPooled);
}

}  // namespace SG
