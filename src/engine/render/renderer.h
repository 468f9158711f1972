#pragma once
#include <string>
#include <vector>

#include "engine/core/enum_names.h"
#include "engine/math/bounds.h"
#include "engine/math/matrix4x4.h"
#include "engine/render/material_property_block.h"
#include "engine/scene/behaviour.h"

namespace engine {

class Material;

enum class ShadowCastingMode { Off = 0, On = 1, TwoSided = 2, ShadowsOnly = 3 };
ENGINE_ENUM_NAMES(ShadowCastingMode, {"Off", 0}, {"On", 1}, {"TwoSided", 2}, {"ShadowsOnly", 3});

// Base of everything drawn: its materials, per-renderer overrides, sorting and bounds.
// `material()` and `materials()` give copies owned by this renderer (made on first access),
// so changing them does not touch other users of the shared material.
class Renderer : public Behaviour {
  ENGINE_OBJECT(Renderer, Behaviour)

  Material* sharedMaterial() const;
  void set_sharedMaterial(Material* m);
  std::vector<Material*> sharedMaterials() const;
  // The shared material of one slot without a copy of the list (null past the end).
  size_t sharedMaterialCount() const { return materials_.size(); }
  Material* sharedMaterialAt(size_t slot) const;
  void set_sharedMaterials(const std::vector<Material*>& ms);
  Material* material();
  void set_material(Material* m);
  std::vector<Material*> materials();
  void set_materials(const std::vector<Material*>& ms);

  void SetPropertyBlock(const MaterialPropertyBlock& block);
  void GetPropertyBlock(MaterialPropertyBlock& block) const { block = block_; }
  bool HasPropertyBlock() const { return !block_.isEmpty(); }
  const MaterialPropertyBlock& propertyBlock() const { return block_; }

  // World-space bounds; the base places localBounds() by the transform.
  virtual Bounds bounds() const;
  virtual Bounds localBounds() const;
  // Enabled, active and inside the view of an enabled camera that draws its layer.
  bool isVisible() const;

  int sortingOrder = 0;
  std::string sortingLayerName = "Default";
  ShadowCastingMode shadowCastingMode = ShadowCastingMode::On;
  bool receiveShadows = true;
  bool forceRenderingOff = false;

  void OnDestroy() override;
  void Fields(FieldVisitor& v) override;

 protected:
  Renderer() = default;
  static Bounds TransformBounds(const Bounds& local, const Matrix4x4& m);

 private:
  Material* Instance(size_t slot);

  std::vector<Ref<Material>> materials_;
  std::vector<bool> noCopy_;  // per slot: already this renderer's own (a copy or assigned)
  std::vector<Ref<Material>> ownCopies_;  // copies made here, destroyed with the renderer
  MaterialPropertyBlock block_;
};

}  // namespace engine
