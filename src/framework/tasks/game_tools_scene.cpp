/*
 * Finds, creates and hides scene objects. Searches and path building walk the transform hierarchy,
 * and the FindOrCreat helpers make an object only when the lookup fails. Hiding through
 * ActiveObject changes an object's layer instead of its active flag, with the former layer kept in
 * a map shared through instanceLayer(). SetActive is the separate route that uses the engine's own
 * flag.
 */
#include "framework/tasks/game_tools_scene.h"

#include <algorithm>
#include <vector>

#include "engine/core/log.h"
#include "framework/core/common_extension.h"
#include "framework/core/extension_class.h"
#include "framework/core/h_layer_manager.h"
#include "framework/core/world_local.h"

namespace framework {
namespace {
// Maps an object's instance ID to the layer it had when it was hidden.
struct LayerHideState {
  std::map<int, int> instanceLayer;
};

// The parent itself is not tested, and the first match ends the search at every level of the
// recursion.
template <class Match>
engine::Transform* FindDepthFirst(const engine::Transform* parent, const Match& match) {
  if (!parent) return nullptr;
  for (engine::Transform* child : parent->children()) {
    if (match(child->gameObject()->name())) return child;
    if (engine::Transform* found = FindDepthFirst(child, match)) return found;
  }
  return nullptr;
}
}  // namespace

std::map<int, int>& GameToolsScene::instanceLayer() { return WorldLocal<LayerHideState>().instanceLayer; }

int GameToolsScene::IgnoreDisplayLayer() { return H_LayerManager::GetLayer(H_LayerManager::IgnoreDisplay); }

std::string GameToolsScene::GetPath(const engine::Transform* transform, const std::string& splitter) {
  std::vector<std::string> names;
  for (const engine::Transform* t = transform; t; t = t->parent()) names.push_back(t->gameObject()->name());
  std::string path;
  for (auto it = names.rbegin(); it != names.rend(); ++it) {
    // Testing the iterator as well as the path keeps the separator after a root with an empty
    // name: "" and "a" give "/a".
    if (!path.empty() || it != names.rbegin()) path += splitter;
    path += *it;
  }
  return path;
}

bool GameToolsScene::GetLocalPath(const engine::Transform* parent, const engine::Transform* child,
                                  std::string& path) {
  if (!child) {
    path.clear();
    return false;
  }
  std::vector<std::string> names;
  const engine::Transform* t = child;
  // Climbs until it meets `parent` or runs past the root. For A/B/C with parent A it collects C
  // and B, which are then reversed into "B/C".
  while (t && t != parent) {
    names.push_back(t->gameObject()->name());
    t = t->parent();
  }
  // A null `t` means `parent` was not among the ancestors, which is also the outcome for a null
  // parent.
  if (!t || child == parent) {
    path = child->gameObject()->name();
    return false;
  }
  path.clear();
  for (auto it = names.rbegin(); it != names.rend(); ++it) {
    if (!path.empty()) path += "/";
    path += *it;
  }
  return true;
}

engine::Transform* GameToolsScene::FindChildWithContainsName(const engine::Transform* parent,
                                                            const std::string& name) {
  // An empty name is contained in every string, so it matches the first child.
  return FindDepthFirst(parent, [&](const std::string& n) { return n.find(name) != std::string::npos; });
}

engine::Transform* GameToolsScene::FindChildWithEqualsName(const engine::Transform* parent,
                                                          const std::string& name) {
  return FindDepthFirst(parent, [&](const std::string& n) { return n == name; });
}

engine::GameObject* GameToolsScene::FindOrNewGameObject(const std::string& _Name) {
  if (engine::GameObject* go = engine::GameObject::Find(_Name)) return go;
  return engine::GameObject::New(_Name);
}

engine::Transform* GameToolsScene::FindOrCreat(engine::Transform* transform, const std::string& name) {
  // Without a parent nothing is created, so no stray object is left at the scene root.
  if (!transform) return nullptr;
  if (engine::Transform* found = transform->Find(name)) return found;
  engine::GameObject* go = engine::GameObject::New(name);
  if (!go) return nullptr;
  go->transform()->SetParent(transform, false);
  CommonExtension::ReSetTransform(go->transform());
  return go->transform();
}

void GameToolsScene::ActiveObjectSingle(engine::GameObject* obj, bool active) {
  if (!obj) return;
  int hidden = IgnoreDisplayLayer();
  if (!active) {
    // Leaving early for a hidden object keeps the hidden layer itself from being recorded as the
    // one to restore.
    if (obj->layer() == hidden) return;
    // The layer must be recorded before set_layer overwrites it.
    ExtensionClass::TryAddEx(instanceLayer(), obj->GetInstanceID(), obj->layer());
    obj->set_layer(hidden);
    return;
  }
  if (obj->layer() != hidden) return;
  auto& remembered = instanceLayer();
  auto it = remembered.find(obj->GetInstanceID());
  // Default serves objects that reached the hidden layer without going through this method, since
  // they have no entry.
  obj->set_layer(it != remembered.end() ? it->second : H_LayerManager::GetLayer(H_LayerManager::Default));
}

void GameToolsScene::ActiveObject(engine::GameObject* obj, bool active) {
  if (!obj) return;
  std::vector<engine::Transform*> all = obj->GetComponentsInChildren<engine::Transform>(true);
  for (auto it = all.rbegin(); it != all.rend(); ++it) ActiveObjectSingle((*it)->gameObject(), active);
  // If the list already contained `obj`, this repeat changes nothing, because ActiveObjectSingle
  // leaves an object that is already in the wanted state.
  ActiveObjectSingle(obj, active);
}

// Writes the layer directly and does not touch the remembered layers, unlike ActiveObject.
void GameToolsScene::ShowObjectAndChild(engine::GameObject* _object, int _layer) {
  if (!_object) return;
  _object->set_layer(_layer);
  for (engine::Transform* t : _object->GetComponentsInChildren<engine::Transform>(false))
    t->gameObject()->set_layer(_layer);
}

void GameToolsScene::SetActive(engine::GameObject* _gameObject, bool _active) {
  if (!engine::IsAlive(_gameObject)) {
    engine::Log::Error("尝试设置Null的对象");
    return;
  }
  _gameObject->SetActive(_active);
}

void GameToolsScene::SetParen(engine::Transform* _paren, engine::Transform* _child) {
  // A null `_paren` is passed on to SetParent; only a null child is ignored here.
  if (_child) _child->SetParent(_paren, true);
}

void GameToolsScene::DontDestroyObject(engine::GameObject* gameObject) {
  engine::Object::DontDestroyOnLoad(gameObject);
}

}  // namespace framework
