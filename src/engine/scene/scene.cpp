/*
 * Maintains a scene's ordered root list, ignoring repeated additions and removals of absent
 * objects.
 */
#include "engine/scene/scene.h"

#include <algorithm>

namespace engine {

void Scene::AddRoot(GameObject* go) {
  if (std::find(roots_.begin(), roots_.end(), go) == roots_.end()) roots_.push_back(go);
}

void Scene::RemoveRoot(GameObject* go) { std::erase(roots_, go); }

}  // namespace engine
