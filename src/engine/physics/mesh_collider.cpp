/*
 * Gives a mesh collider its volume, one oriented box built from the mesh's bounds or from the
 * stored ones when no mesh is set.
 */
#include "engine/physics/mesh_collider.h"

#include "engine/core/fields.h"
#include "engine/physics/box_collider.h"
#include "engine/render/mesh.h"

namespace engine {

ENGINE_REGISTER(MeshCollider);

Mesh* MeshCollider::sharedMesh() const { return sharedMesh_.get(); }
void MeshCollider::set_sharedMesh(Mesh* mesh) { sharedMesh_ = mesh; }

void MeshCollider::set_meshBounds(const Bounds& value) {
  // Both parts must pass before either is stored, so a refused value leaves the old bounds whole.
  if (AcceptVector(value.center, "MeshCollider.meshBounds center", this) &&
      AcceptVector(value.extents, "MeshCollider.meshBounds extents", this))
    meshBounds_ = value;
}

WorldShape MeshCollider::BuildShape(const Placement& p) const {
  const Mesh* mesh = sharedMesh_.get();
  // Chosen anew on each call, so a mesh set or cleared counts from the next BuildShape.
  const Bounds& b = mesh ? mesh->bounds() : meshBounds_;
  return BoxShape(p, b.center, b.size());
}

void MeshCollider::Fields(FieldVisitor& v) {
  Collider::Fields(v);
  v("sharedMesh", sharedMesh_);
  v("meshCenter", meshBounds_.center);
  v("meshExtents", meshBounds_.extents);
  v("convex", convex);
}

}  // namespace engine
