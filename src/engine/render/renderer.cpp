/*
 * Manages the material slots of a drawable object and tests its world bounds against the enabled
 * cameras. materials_ and noCopy_ run in parallel: while a slot's flag is false its material
 * counts as shared, and material() or materials() puts a copy in its place. ownCopies_ remembers
 * those copies so that OnDestroy can destroy them.
 */
#include "engine/render/renderer.h"

#include <cmath>

#include "engine/core/fields.h"
#include "engine/render/camera.h"
#include "engine/render/camera_registry.h"
#include "engine/render/geometry_utility.h"
#include "engine/render/material.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"

namespace engine {

ENGINE_REGISTER(Renderer);

Material* Renderer::sharedMaterial() const {
  return materials_.empty() ? nullptr : materials_[0].get();
}

void Renderer::set_sharedMaterial(Material* m) {
  if (materials_.empty()) materials_.resize(1);
  materials_[0] = m;
  // The flags may be fewer than the slots, so they are brought to the same length before indexing;
  // added ones are false.
  noCopy_.resize(materials_.size());
  noCopy_[0] = false;
}

std::vector<Material*> Renderer::sharedMaterials() const {
  std::vector<Material*> out;
  for (auto& m : materials_) out.push_back(m.get());
  return out;
}

Material* Renderer::sharedMaterialAt(size_t slot) const {
  return slot < materials_.size() ? materials_[slot].get() : nullptr;
}

void Renderer::set_sharedMaterials(const std::vector<Material*>& ms) {
  materials_.assign(ms.begin(), ms.end());
  noCopy_.assign(materials_.size(), false);
}

// `slot` must be below materials_.size(). For a shared "Stone" the first call stores and returns a
// copy named "Stone (Instance)"; the second finds the flag set and returns that same copy.
Material* Renderer::Instance(size_t slot) {
  noCopy_.resize(materials_.size());
  Material* shared = materials_[slot].get();
  if (!shared || noCopy_[slot]) return shared;
  Material* copy = Material::Create(*shared);
  copy->set_name(shared->name() + " (Instance)");
  materials_[slot] = copy;
  noCopy_[slot] = true;
  // Kept apart from the slot, so the copy is still destroyed with the renderer after the slot is
  // given another material.
  ownCopies_.emplace_back(copy);
  return copy;
}

Material* Renderer::material() { return materials_.empty() ? nullptr : Instance(0); }

void Renderer::set_material(Material* m) {
  // Creates slot 0 if there is none and clears its flag, so the flag can only be set afterwards.
  set_sharedMaterial(m);
  // Assigned directly: the caller owns it, so it is used as is rather than copied.
  noCopy_[0] = true;
}

std::vector<Material*> Renderer::materials() {
  std::vector<Material*> out;
  for (size_t i = 0; i < materials_.size(); ++i) out.push_back(Instance(i));
  return out;
}

void Renderer::set_materials(const std::vector<Material*>& ms) {
  set_sharedMaterials(ms);
  // Must follow set_sharedMaterials, which sets every flag to false.
  noCopy_.assign(materials_.size(), true);
}

void Renderer::SetPropertyBlock(const MaterialPropertyBlock& block) { block_ = block; }

Bounds Renderer::localBounds() const { return Bounds(); }

// Gives the axis-aligned box that encloses the transformed one. The centre moves as a point; the
// extents take absolute entries so that negative ones cannot cancel: extents (1, 1, 0) turned 45
// degrees about z give 0.707 + 0.707 = 1.414 in x.
Bounds Renderer::TransformBounds(const Bounds& local, const Matrix4x4& m) {
  Vector3 c = m.MultiplyPoint3x4(local.center);
  Vector3 e = local.extents;
  // Extents of a box under a linear map: sum of the absolute matrix entries times extents.
  Vector3 we(std::fabs(m.m00) * e.x + std::fabs(m.m01) * e.y + std::fabs(m.m02) * e.z,
             std::fabs(m.m10) * e.x + std::fabs(m.m11) * e.y + std::fabs(m.m12) * e.z,
             std::fabs(m.m20) * e.x + std::fabs(m.m21) * e.y + std::fabs(m.m22) * e.z);
  Bounds b;
  b.center = c;
  b.extents = we;
  return b;
}

Bounds Renderer::bounds() const {
  return TransformBounds(localBounds(), transform()->localToWorldMatrix());
}

bool Renderer::isVisible() const {
  if (!isActiveAndEnabled() || forceRenderingOff || !World::CurrentOrNull()) return false;
  // The mask keeps the shift count within 0 to 31.
  int layerBit = 1 << (gameObject()->layer() & 31);
  Bounds b = bounds();
  for (Camera* cam : CameraRegistry::Current().Enabled()) {
    // Tested first, as it saves building frustum planes for a camera that ignores this layer.
    if ((cam->cullingMask() & layerBit) == 0) continue;
    if (GeometryUtility::TestPlanesAABB(GeometryUtility::CalculateFrustumPlanes(*cam), b))
      return true;
  }
  return false;
}

void Renderer::OnDestroy() {
  // Only copies made here; assigned and shared materials belong to someone else.
  for (auto& m : ownCopies_)
    if (m) Object::Destroy(m.get());
  ownCopies_.clear();
}

void Renderer::Fields(FieldVisitor& v) {
  Behaviour::Fields(v);
  v("materials", materials_);
  v("sortingOrder", sortingOrder);
  v("sortingLayerName", sortingLayerName);
  v("shadowCastingMode", shadowCastingMode);
  v("receiveShadows", receiveShadows);
}

}  // namespace engine
