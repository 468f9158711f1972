#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/routine/async_operation.h"
#include "engine/scene/scene.h"
#include "engine/scene/world_system.h"

namespace engine {

enum class LoadSceneMode { Single, Additive };

// A scene load in progress: progress climbs to 0.9 and holds there until activation is allowed.
class SceneLoadOperation : public AsyncOperation {
 public:
  std::string sceneName;
  LoadSceneMode mode = LoadSceneMode::Single;
  float progress() const override;

 private:
  friend class SceneManagerSystem;
  int framesLoading = 0;
  bool loaded = false;
};

// Fills a new scene with its root objects; false when there is no such scene.
using SceneBuilder = std::function<bool(const std::string& sceneName, Scene& scene)>;

// Per-world scene loading state.
class SceneManagerSystem : public WorldSystem {
 public:
  int Order() const override { return -100; }
  void BeginFrame() override;
  SceneBuilder builder;
  std::vector<std::shared_ptr<SceneLoadOperation>> loading;
  Event<void(Scene*, LoadSceneMode)> sceneLoaded;
  Event<void(Scene*)> sceneUnloaded;
  Event<void(Scene*, Scene*)> activeSceneChanged;
  Scene* Load(const std::string& name, LoadSceneMode mode);
};

class SceneManager {
 public:
  static Scene* GetActiveScene();
  static bool SetActiveScene(Scene* scene);
  static Scene* GetSceneByName(const std::string& name);
  static int sceneCount();
  // Loads at once. Single mode destroys every root object not kept across loads.
  static Scene* LoadScene(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);
  static std::shared_ptr<SceneLoadOperation> LoadSceneAsync(
      const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);
  static void UnloadScene(Scene* scene);
  static void SetSceneBuilder(SceneBuilder builder);
  static Event<void(Scene*, LoadSceneMode)>& sceneLoaded();
  static Event<void(Scene*)>& sceneUnloaded();
  static Event<void(Scene*, Scene*)>& activeSceneChanged();
};

}  // namespace engine
