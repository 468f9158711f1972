/*
 * Combines the meshes under an object into fewer ones. MergeMesh sorts the sources into groups by
 * material name and builds a "Combine" child with one holder per group; on request MergeMesh2 then
 * folds the holders into "Combine" itself. Each source is recorded with its local-to-world matrix,
 * so the results are in world space and their objects are placed at the origin. Sources are
 * destroyed only after their meshes have been combined.
 */
#include "framework/core/merge_utils.h"

#include <string>
#include <utility>
#include <vector>

#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "framework/core/dbg_manager.h"

namespace ZelkGameLibs {
namespace {

// One output mesh. The name is the grouping key, and the material is the one from the first
// renderer met with that name.
struct MaterialGroup {
  std::string name;
  engine::Material* material = nullptr;
  std::vector<engine::CombineInstance> entries;
};

engine::CombineInstance EntryOf(engine::MeshFilter* filter) {
  engine::CombineInstance entry;
  entry.mesh = filter->sharedMesh();
  entry.transform = filter->transform()->localToWorldMatrix();
  return entry;
}

// Writes into a newly created mesh, so the shared source meshes are only read.
engine::Mesh* NewCombinedMesh(const std::string& name, const std::vector<engine::CombineInstance>& entries,
                              bool mergeSubMeshes) {
  auto* mesh = engine::World::Current().CreateObject<engine::Mesh>();
  mesh->set_name(name);
  mesh->CombineMeshes(entries, mergeSubMeshes, true);
  return mesh;
}

// A new object placed at the world origin under `parent`, so merged world-space vertices
// show where their sources were.
engine::GameObject* NewChildAtOrigin(engine::GameObject* parent, const std::string& name) {
  engine::GameObject* go = engine::GameObject::New(name);
  // The true keeps the object's world placement, so an offset of the parent does not shift the
  // merged vertices a second time.
  go->transform()->SetParent(parent->transform(), true);
  return go;
}

}  // namespace

engine::GameObject* MergeUtils::MergeMesh(engine::GameObject* parent, bool mergeAll, bool deleteChildren,
                                          bool /*mergeSubMeshes*/) {
  if (!engine::IsAlive(parent)) {
    DbgManager::LogError("MergeUtils.MergeMesh: the parent is null");
    return nullptr;
  }
  std::vector<MaterialGroup> groups;
  for (engine::MeshFilter* filter : parent->GetComponentsInChildren<engine::MeshFilter>(false)) {
    auto* renderer = filter->gameObject()->GetComponent<engine::MeshRenderer>();
    // A filter without a renderer or a mesh adds nothing to the result, but deleteChildren does
    // not spare its object.
    if (!renderer || !filter->sharedMesh()) continue;
    engine::Material* material = renderer->sharedMaterial();
    std::string name = material ? material->name() : std::string();
    // Looked up afresh for each filter, since emplace_back may move the groups and leave an older
    // pointer dangling.
    MaterialGroup* group = nullptr;
    for (MaterialGroup& g : groups)
      if (g.name == name) group = &g;
    if (!group) group = &groups.emplace_back(MaterialGroup{name, material, {}});
    group->entries.push_back(EntryOf(filter));
  }

  engine::GameObject* combine = NewChildAtOrigin(parent, kCombineName);
  for (const MaterialGroup& group : groups) {
    engine::GameObject* holder = NewChildAtOrigin(combine, group.name);
    // Merging the sub-meshes into one matches the single material set on the renderer below.
    holder->AddComponent<engine::MeshFilter>()->set_sharedMesh(NewCombinedMesh(group.name, group.entries, true));
    auto* renderer = holder->AddComponent<engine::MeshRenderer>();
    renderer->set_sharedMaterial(group.material);
    renderer->shadowCastingMode = engine::ShadowCastingMode::Off;
    renderer->receiveShadows = true;
  }

  // With false the sub-meshes stay separate: three holders give three sub-meshes and three
  // materials, in the same order.
  if (mergeAll) MergeMesh2(combine, false);

  if (deleteChildren) {
    const auto& children = parent->transform()->children();
    // Collected before any destruction, so the child list is not changed while it is being walked.
    // The test is by name, so every direct child called "Combine" stays.
    std::vector<engine::Ref<engine::GameObject>> doomed;
    for (auto it = children.rbegin(); it != children.rend(); ++it)
      if ((*it)->gameObject()->name() != kCombineName) doomed.emplace_back((*it)->gameObject());
    for (auto& go : doomed)
      if (go) engine::Object::Destroy(go.get());
  }
  return combine;
}

void MergeUtils::MergeMesh2(engine::GameObject* parent, bool mergeSubMeshes) {
  if (!engine::IsAlive(parent)) {
    DbgManager::LogError("MergeUtils.MergeMesh2: the parent is null");
    return;
  }
  // Materials and mesh entries are gathered by two separate walks over the same hierarchy. With
  // mergeSubMeshes false, position n in one list has to belong to position n in the other, which
  // holds for the holders MergeMesh builds: each has one sub-mesh and one material.
  std::vector<engine::Material*> materials;
  for (engine::MeshRenderer* renderer : parent->GetComponentsInChildren<engine::MeshRenderer>(false))
    for (engine::Material* m : renderer->sharedMaterials()) materials.push_back(m);

  // Every entry is taken before anything is destroyed: a source's mesh may die with its object,
  // and an object's death takes its children's meshes with it.
  std::vector<engine::CombineInstance> entries;
  std::vector<engine::Ref<engine::GameObject>> sources;
  for (engine::MeshFilter* filter : parent->GetComponentsInChildren<engine::MeshFilter>(false)) {
    entries.push_back(EntryOf(filter));
    if (filter->gameObject() != parent) sources.emplace_back(filter->gameObject());
  }
  engine::Mesh* merged = NewCombinedMesh(parent->name(), entries, mergeSubMeshes);
  // Destroying one source can take a later one in the list with it, when that one is its
  // descendant. The Ref then tests false and is skipped.
  for (auto& go : sources)
    if (go) engine::Object::DestroyImmediate(go.get());

  // The parent's own filter and renderer, when it had them, take the merged mesh.
  parent->GetOrAddComponent<engine::MeshFilter>()->set_sharedMesh(merged);
  parent->GetOrAddComponent<engine::MeshRenderer>()->set_sharedMaterials(materials);
}

}  // namespace ZelkGameLibs
