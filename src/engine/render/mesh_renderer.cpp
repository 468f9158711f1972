/*
 * Reports the filter's mesh bounds, read through sharedMesh() so that asking never creates a copy.
 */
#include "engine/render/mesh_renderer.h"

#include "engine/render/mesh.h"
#include "engine/render/mesh_filter.h"
#include "engine/scene/game_object.h"

namespace engine {

ENGINE_REGISTER(MeshRenderer);

Bounds MeshRenderer::localBounds() const {
  MeshFilter* filter = GetComponent<MeshFilter>();
  Mesh* mesh = filter ? filter->sharedMesh() : nullptr;
  return mesh ? mesh->bounds() : Bounds();
}

}  // namespace engine
