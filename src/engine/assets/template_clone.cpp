/*
 * Copies an object tree in two passes. CloneStructure creates the objects and components,
 * recording each source and its copy in remap and each component pair in pairs; CloneHierarchy
 * then copies the fields. The fields must wait until the whole tree exists, because a component
 * may refer to an object that is created after it.
 */
#include "engine/assets/template_clone.h"

#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/scene/game_object.h"
#include "engine/scene/instantiate.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"

namespace engine {
namespace {

using Remap = std::unordered_map<const Object*, Object*>;
using Pairs = std::vector<std::pair<Component*, Component*>>;

GameObject* CloneStructure(GameObject* src, Transform* parent, Scene* scene, Remap& remap, Pairs& pairs) {
  GameObject* go = World::Current().CreateGameObject(src->name(), scene);
  if (!go) return nullptr;
  go->set_layer(src->layer());
  go->set_tag(src->tag());
  remap[src] = go;
  if (!src->activeSelf()) go->SetActive(false);
  // A RectTransform (or other transform kind) replaces the plain one before parenting.
  if (&src->transform()->GetType() != &go->transform()->GetType())
    go->AddComponent(src->transform()->GetType());
  if (parent) go->transform()->SetParent(parent, false);
  // Children that are already destroyed are left out, and a child that cannot be created does not
  // stop the rest.
  for (Transform* child : src->transform()->children())
    if (IsAlive(child)) CloneStructure(child->gameObject(), go->transform(), scene, remap, pairs);
  for (auto& c : src->components()) {
    if (c->IsDestroyed()) continue;
    // The new object already has its transform, so that one is paired with the source's instead of
    // being added again.
    Component* nc = c.get() == src->transform() ? go->transform() : go->AddComponent(c->GetType());
    // A component that cannot be added gets no remap entry and no pair, so its fields are not
    // copied.
    if (!nc) continue;
    remap[c.get()] = nc;
    pairs.emplace_back(c.get(), nc);
  }
  return go;
}

}  // namespace

GameObject* CloneHierarchy(GameObject* source, Transform* parent, Scene* scene) {
  if (!IsAlive(source)) return nullptr;
  Remap remap;
  Pairs pairs;
  GameObject* clone = CloneStructure(source, parent, scene, remap, pairs);
  // If the root could not be created, pairs is empty and the null clone is returned.
  for (auto& [from, to] : pairs) CopyFields(*from, *to, remap);
  return clone;
}

}  // namespace engine
