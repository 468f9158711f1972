/*
 * Exposes the list of notes as a field, nothing more.
 */
#include "run/presentation/guide.h"

#include "engine/core/fields.h"

ENGINE_REGISTER(Guide);

void Guide::Fields(engine::FieldVisitor& v) {
  Super::Fields(v);
  v("items", items);
}
