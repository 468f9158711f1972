/*
 * Passes all four diagonal offsets to one AddCopies() call, so each copy comes from the unmodified
 * mesh.
 */
#include "engine/ui/graphics/outline.h"

namespace engine {

ENGINE_REGISTER(Outline);

void Outline::ModifyMesh(VertexHelper& vh) {
  if (!isActiveAndEnabled()) return;
  Vector2 d = effectDistance();
  AddCopies(vh, {Vector2(d.x, d.y), Vector2(d.x, -d.y), Vector2(-d.x, d.y), Vector2(-d.x, -d.y)});
}

}  // namespace engine
