/*
 * Holds a mesh with its bones and answers questions about its extent without deforming any
 * vertices. Local bounds come from an explicit override or else from the mesh, and bounds()
 * carries them into the world through the root bone or, failing that, the object's own transform.
 */
#include "engine/render/skinned_mesh_renderer.h"

#include "engine/core/fields.h"
#include "engine/render/mesh.h"
#include "engine/scene/game_object.h"

namespace engine {

ENGINE_REGISTER(SkinnedMeshRenderer);

Mesh* SkinnedMeshRenderer::sharedMesh() const { return mesh_.get(); }
void SkinnedMeshRenderer::set_sharedMesh(Mesh* mesh) { mesh_ = mesh; }

Bounds SkinnedMeshRenderer::localBounds() const {
  if (hasLocalBounds_) return localBounds_;
  // With neither an override nor a mesh the result is a default Bounds.
  return mesh_ ? mesh_->bounds() : Bounds();
}

void SkinnedMeshRenderer::set_localBounds(const Bounds& b) {
  localBounds_ = b;
  hasLocalBounds_ = true;
}

Bounds SkinnedMeshRenderer::bounds() const {
  Transform* space = rootBone ? rootBone.get() : transform();
  return TransformBounds(localBounds(), space->localToWorldMatrix());
}

void SkinnedMeshRenderer::BakeMesh(Mesh& target) const {
  Mesh* m = mesh_.get();
  if (!m) {
    target.Clear();
    return;
  }
  // The target is emptied first so nothing of its old contents survives. The submesh count is set
  // before the triangles, which are stored per submesh index, and the bounds are recalculated
  // last, from the finished data.
  target.Clear();
  target.set_vertices(m->vertices());
  target.set_normals(m->normals());
  target.set_uv(m->uv());
  target.set_colors(m->colors());
  target.set_subMeshCount(m->subMeshCount());
  for (int i = 0; i < m->subMeshCount(); ++i) target.SetTriangles(m->GetTriangles(i), i, false);
  target.RecalculateBounds();
}

void SkinnedMeshRenderer::Fields(FieldVisitor& v) {
  Renderer::Fields(v);
  v("mesh", mesh_);
  v("bones", bones);
  v("rootBone", rootBone);
  v("updateWhenOffscreen", updateWhenOffscreen);
  v("quality", quality);
}

}  // namespace engine
