#pragma once
#include "engine/physics/collider.h"

namespace engine {

class Mesh;

// A mesh stands in as the oriented box of its local bounds: enough for road pieces and props,
// whose meshes are boxes or close to them. The shared mesh's bounds win when a mesh is set;
// meshBounds is used without one.
class MeshCollider : public Collider {
  ENGINE_OBJECT(MeshCollider, Collider)

  Mesh* sharedMesh() const;
  void set_sharedMesh(Mesh* mesh);
  Bounds meshBounds() const { return meshBounds_; }
  void set_meshBounds(const Bounds& value);
  // Kept for content; every mesh is treated as its bounds either way.
  bool convex = false;

  WorldShape BuildShape(const Placement& placement) const override;
  void Fields(FieldVisitor& v) override;

 private:
  Ref<Mesh> sharedMesh_;
  Bounds meshBounds_{Vector3::zero(), Vector3::one()};
};

}  // namespace engine
