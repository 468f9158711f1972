/*
 * Loads, activates and unloads scenes, at once or spread over frames. The static functions forward
 * to the current world and its scene system, which keeps the builder, the pending operations and
 * the three events. A queued load advances once per BeginFrame and finally goes through the same
 * Load as an immediate one.
 */
#include "engine/scene/scene_manager.h"

#include "engine/core/log.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"

namespace engine {
namespace {
SceneManagerSystem& Sys() { return World::Current().System<SceneManagerSystem>(); }
}  // namespace

float SceneLoadOperation::progress() const {
  if (isDone()) return 1.0f;
  return AsyncOperation::progress();
}

Scene* SceneManagerSystem::Load(const std::string& name, LoadSceneMode mode) {
  World& w = World::Current();
  Scene* old = w.activeScene();
  Scene* scene = w.CreateScene(name);
  if (mode == LoadSceneMode::Single) {
    w.SetActiveScene(scene);
    for (Scene* s : w.LoadedScenes()) {
      // The persistent scene survives a single-mode load, and the scene created above must not be
      // unloaded by its own load.
      if (s == w.dontDestroyScene() || s == scene) continue;
      sceneUnloaded.Invoke(s);
      w.UnloadScene(s);
    }
  }
  // Objects made while the scene is built belong to it.
  w.SetActiveScene(scene);
  bool ok = true;
  // Without a builder the scene stays empty and still counts as loaded. A failed build is logged,
  // but the events below fire and the scene is returned.
  if (builder) ok = builder(name, *scene);
  if (!ok) Log::Error("Scene '" + name + "' couldn't be loaded: it is not in the content pack");
  if (mode == LoadSceneMode::Additive) {
    w.SetActiveScene(old);
  }
  sceneLoaded.Invoke(scene, mode);
  // Earlier scenes were unloaded above, so null is passed in place of the old one.
  if (mode == LoadSceneMode::Single) activeSceneChanged.Invoke(nullptr, scene);
  return scene;
}

void SceneManagerSystem::BeginFrame() {
  // Load runs the builder and listeners, which may queue further loads; iterating a copy keeps
  // that from invalidating the loop.
  auto list = loading;
  for (auto& op : list) {
    if (op->isDone()) continue;
    if (!op->loaded) {
      ++op->framesLoading;
      // Three frames give 0.3, 0.6 and 0.9; activation comes on the fourth at the earliest.
      op->SetProgress(std::min(0.9f, 0.3f * static_cast<float>(op->framesLoading)));
      if (op->framesLoading >= 3) op->loaded = true;
      continue;
    }
    if (!op->allowSceneActivation) continue;
    Load(op->sceneName, op->mode);
    op->Complete();
  }
  std::erase_if(loading, [](auto& op) { return op->isDone(); });
}

Scene* SceneManager::GetActiveScene() { return World::Current().activeScene(); }

bool SceneManager::SetActiveScene(Scene* scene) {
  World& w = World::Current();
  if (!scene || !scene->isLoaded()) return false;
  Scene* old = w.activeScene();
  w.SetActiveScene(scene);
  // Selecting the scene that is already active succeeds without an event.
  if (old != scene) Sys().activeSceneChanged.Invoke(old, scene);
  return true;
}

Scene* SceneManager::GetSceneByName(const std::string& name) {
  return World::Current().FindScene(name);
}

int SceneManager::sceneCount() {
  int n = 0;
  World& w = World::Current();
  for (Scene* s : w.LoadedScenes()) n += s != w.dontDestroyScene();
  return n;
}

Scene* SceneManager::LoadScene(const std::string& name, LoadSceneMode mode) {
  return Sys().Load(name, mode);
}

std::shared_ptr<SceneLoadOperation> SceneManager::LoadSceneAsync(const std::string& name,
                                                                  LoadSceneMode mode) {
  auto op = std::make_shared<SceneLoadOperation>();
  op->sceneName = name;
  op->mode = mode;
  Sys().loading.push_back(op);
  return op;
}

void SceneManager::UnloadScene(Scene* scene) {
  // Listeners run before the world unloads the scene.
  Sys().sceneUnloaded.Invoke(scene);
  World::Current().UnloadScene(scene);
}

void SceneManager::SetSceneBuilder(SceneBuilder builder) { Sys().builder = std::move(builder); }
Event<void(Scene*, LoadSceneMode)>& SceneManager::sceneLoaded() { return Sys().sceneLoaded; }
Event<void(Scene*)>& SceneManager::sceneUnloaded() { return Sys().sceneUnloaded; }
Event<void(Scene*, Scene*)>& SceneManager::activeSceneChanged() {
  return Sys().activeSceneChanged;
}

}  // namespace engine
