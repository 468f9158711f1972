#pragma once
#include "engine/scene/game_object.h"

namespace ZelkGameLibs {

// Static mesh merging of the meshes under a scene object, by material.
class MergeUtils {
 public:
  static constexpr const char* kCombineName = "Combine";

  // Builds a child "Combine" of `parent` with one child per material name (in the order first
  // met) holding the merged mesh of that material. With `mergeAll` those are merged once more
  // into "Combine" itself; with `deleteChildren` every other child of `parent` is destroyed.
  // `mergeSubMeshes` has no effect. Returns "Combine", or null for a null parent.
  static engine::GameObject* MergeMesh(engine::GameObject* parent, bool mergeAll, bool deleteChildren,
                                       bool mergeSubMeshes);

  // Merges every mesh under `parent` (itself included) into one mesh on `parent`; the objects
  // that held the other meshes are destroyed at once. `parent` itself is always kept.
  static void MergeMesh2(engine::GameObject* parent, bool mergeSubMeshes);
};

}  // namespace ZelkGameLibs
