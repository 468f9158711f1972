/*
 * Hands out either the mesh as assigned or a private copy, with own_ recording whether mesh_ may
 * be edited directly.
 */
#include "engine/render/mesh_filter.h"

#include "engine/core/fields.h"
#include "engine/render/mesh.h"
#include "engine/scene/world.h"

namespace engine {

ENGINE_REGISTER(MeshFilter);

Mesh* MeshFilter::sharedMesh() const { return mesh_.get(); }

void MeshFilter::set_sharedMesh(Mesh* mesh) {
  mesh_ = mesh;
  own_ = false;
}

Mesh* MeshFilter::mesh() {
  if (own_ && mesh_) return mesh_.get();
  Mesh* copy = mesh_ ? World::Current().Adopt(std::make_unique<Mesh>(*mesh_))
                     : World::Current().CreateObject<Mesh>();
  copy->set_name(mesh_ ? mesh_->name() + " Instance" : std::string("Mesh"));
  // Runs after the new copy is made, because mesh_ may be the earlier copy assigned again through
  // set_sharedMesh.
  if (ownCopy_) Object::Destroy(ownCopy_.get());
  ownCopy_ = copy;
  mesh_ = copy;
  own_ = true;
  return copy;
}

void MeshFilter::set_mesh(Mesh* mesh) {
  mesh_ = mesh;
  own_ = mesh != nullptr;
}

void MeshFilter::OnDestroy() {
  if (ownCopy_) Object::Destroy(ownCopy_.get());
}

void MeshFilter::Fields(FieldVisitor& v) {
  Component::Fields(v);
  v("mesh", mesh_);
}

}  // namespace engine
