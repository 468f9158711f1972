/*
 * Finds the graphic beside a mesh effect and dirties its vertices; without a graphic, a refresh
 * does nothing.
 */
#include "engine/ui/graphics/mesh_modifier.h"

#include "engine/scene/game_object.h"
#include "engine/ui/graphics/graphic.h"

namespace engine {

ENGINE_REGISTER(BaseMeshEffect);

Graphic* BaseMeshEffect::graphic() const { return GetComponent<Graphic>(); }

void BaseMeshEffect::Refresh() {
  if (Graphic* g = graphic()) g->SetVerticesDirty();
}

}  // namespace engine
