#pragma once
#include <vector>

#include "engine/render/renderer.h"

namespace engine {

class Mesh;
class Transform;

enum class SkinQuality { Auto = 0, Bone1 = 1, Bone2 = 2, Bone4 = 4 };
ENGINE_ENUM_NAMES(SkinQuality, {"Auto", 0}, {"Bone1", 1}, {"Bone2", 2}, {"Bone4", 4});

// A mesh deformed by a skeleton. Headless the pose is not computed; the bones and the mesh
// are kept for the code that swaps rigs and reads them.
class SkinnedMeshRenderer : public Renderer {
  ENGINE_OBJECT(SkinnedMeshRenderer, Renderer)

  SkinnedMeshRenderer() = default;

  Mesh* sharedMesh() const;
  void set_sharedMesh(Mesh* mesh);
  std::vector<Ref<Transform>> bones;
  Ref<Transform> rootBone;
  bool updateWhenOffscreen = false;
  SkinQuality quality = SkinQuality::Auto;

  // The bounds in the root bone's (or own) space; the mesh's unless set.
  Bounds localBounds() const override;
  void set_localBounds(const Bounds& b);
  Bounds bounds() const override;
  // Copies the (unposed) shared mesh into `target`.
  void BakeMesh(Mesh& target) const;

  void Fields(FieldVisitor& v) override;

 private:
  Ref<Mesh> mesh_;
  bool hasLocalBounds_ = false;
  Bounds localBounds_;
};

}  // namespace engine
