#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/object.h"
#include "engine/math/random.h"
#include "engine/routine/scheduler.h"
#include "engine/scene/scene.h"
#include "engine/scene/world_system.h"
#include "engine/time/clock.h"
#include "engine/time/time_state.h"

namespace engine {

class Component;
class GameObject;
class Transform;

struct WorldOptions {
  Clock::Mode clock = Clock::Mode::Virtual;
  double fixedDeltaTime = 0.02;
  int seed = 0;
  std::string firstSceneName = "Main";
};

// One engine instance: its clock, scenes, objects, routines and systems. Engine statics
// (Time, Object::Destroy, GameObject::Find, ...) act on the current world.
//
// Frame order:
//  1. systems' BeginFrame (platform pause and focus, input)
//  2. fixed steps: FixedUpdate, systems' FixedStep (physics, triggers), fixed-update routines
//  3. pending Starts, then Update
//  4. invokes, then routines waiting for the next frame, a timed wait, a condition or an
//     operation
//  5. systems' AfterRoutines (animation, particles, audio, tweens by their order)
//  6. LateUpdate
//  7. systems' AfterLateUpdate, then end-of-frame routines
//  8. deferred and due delayed destroys; destroyed objects are freed
//  9. systems' EndFrame and Render
class World {
 public:
  explicit World(WorldOptions options = {});
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  static World& Current();
  static World* CurrentOrNull();
  void MakeCurrent();

  // Runs one frame of `unscaledDelta` seconds (advances a virtual clock by that much).
  void Frame(double unscaledDelta);
  void Frames(int count, double unscaledDelta = 1.0 / 60.0);
  void RunFor(double seconds, double unscaledDelta = 1.0 / 60.0);
  // Runs frames until `done` is true or `maxFrames` have run; true when done.
  bool RunUntil(const std::function<bool()>& done, int maxFrames = 100000,
                double unscaledDelta = 1.0 / 60.0);

  // Shutdown: OnApplicationQuit everywhere, then no new objects, then everything destroyed.
  void Shutdown();
  bool isPlaying() const { return playing_; }
  bool isQuitting() const { return quitting_; }

  Clock& clock() { return clock_; }
  TimeState& time() { return time_; }
  Scheduler& scheduler() { return scheduler_; }
  RandomSource& random() { return random_; }

  // Scenes.
  Scene* activeScene() const { return active_; }
  void SetActiveScene(Scene* scene);
  Scene* dontDestroyScene() const { return dontDestroy_; }
  Scene* templateScene() const { return templates_; }
  Scene* CreateScene(const std::string& name);
  void UnloadScene(Scene* scene);
  // Loaded scenes (not the templates), the active one first.
  std::vector<Scene*> LoadedScenes() const;
  // The same into `out` (cleared first), so a caller every frame can keep its room.
  void LoadedScenes(std::vector<Scene*>& out) const;
  Scene* FindScene(const std::string& name) const;

  // Objects.
  GameObject* CreateGameObject(std::string name, Scene* scene);
  // Takes ownership of an object that is not part of a scene (an asset made at run time).
  template <class T>
  T* Adopt(std::unique_ptr<T> obj) {
    T* raw = obj.get();
    AdoptObject(std::unique_ptr<Object>(std::move(obj)));
    return raw;
  }
  template <class T, class... A>
  T* CreateObject(A&&... args) {
    return Adopt(std::make_unique<T>(std::forward<A>(args)...));
  }
  void Destroy(Object* obj, float delay);
  void DestroyImmediate(Object* obj);
  void DontDestroyOnLoad(Object* obj);
  // Root objects of the loaded scenes, depth first, in creation order of roots.
  void ForEachGameObject(const std::function<void(GameObject&)>& fn, bool includeInactive) const;
  // Components of the loaded scenes' objects (depth first, as above), then the world's other
  // live objects (assets made at run time); `fn` returns true to stop.
  void ForEachObject(const std::function<bool(Object&)>& fn, bool includeInactive) const;
  template <class T>
  T* FindObjectOfType(bool includeInactive = false) const {
    T* found = nullptr;
    ForEachObject([&found](Object& o) { return (found = dynamic_cast<T*>(&o)) != nullptr; },
                  includeInactive);
    return found;
  }
  template <class T>
  std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
    std::vector<T*> out;
    ForEachObject(
        [&out](Object& o) {
          if (T* t = dynamic_cast<T*>(&o)) out.push_back(t);
          return false;
        },
        includeInactive);
    return out;
  }
  size_t LiveObjectCount() const { return liveObjects_; }
  // Components whose type has an OnGUI method, in creation order (null where one has gone).
  const std::vector<Component*>& guiCallers() const { return guiCallers_; }

  // Systems.
  template <class S>
  S& System() {
    auto key = std::type_index(typeid(S));
    auto it = systemIndex_.find(key);
    if (it != systemIndex_.end()) return static_cast<S&>(*systems_[it->second]);
    auto sys = std::make_unique<S>();
    S& ref = *sys;
    AddSystem(key, std::move(sys));
    return ref;
  }
  template <class S>
  S* FindSystem() const {
    auto it = systemIndex_.find(std::type_index(typeid(S)));
    return it == systemIndex_.end() ? nullptr : static_cast<S*>(systems_[it->second].get());
  }

  // While suspended, new components wait with Awake and OnEnable (used while building
  // templates and clones, so that they wake with every field set).
  void SuspendAwake();
  void ResumeAwake();

  // Called by the engine's own classes.
  void OnComponentAdded(Component& c);
  void EnableComponent(Component& c);
  void DisableComponent(Component& c);
  void WakeComponent(Component& c);
  void ForgetComponent(Component& c);
  void Graveyard(std::unique_ptr<Object> obj);
  void ReleaseGameObject(GameObject& go);
  void AddInvoke(Component& target, const std::string& method, double delay, double rate,
                 bool repeating);
  void CancelInvokes(const Component& target, const std::string* method);
  bool HasInvoke(const Component& target, const std::string* method) const;
  // Delivers OnApplicationPause / OnApplicationFocus / OnApplicationQuit to every component.
  void BroadcastApplicationPause(bool paused);
  void BroadcastApplicationFocus(bool focused);
  // Runs a callback of the game, logging an exception instead of letting it end the frame.
  static void SafeCall(const Object* context, const char* what, const std::function<void()>& fn);

 private:
  struct DelayedDestroy {
    Ref<Object> target;
    double time;
  };
  struct InvokeEntry {
    Ref<Component> target;
    std::string method;
    double next;
    double rate;
    bool repeating;
  };

  static int64_t WallClockStartMillis();
  void AdoptObject(std::unique_ptr<Object> obj);
  void AppendLoadedScenes(std::vector<Scene*>& out) const;
  void AddSystem(std::type_index key, std::unique_ptr<WorldSystem> sys);
  void RunPendingStarts();
  void RunFixedSteps();
  void RunInvokes();
  void FlushDestroys();
  void Compact();
  template <class F>
  void ForSystems(F&& f);
  void CallList(std::vector<Component*>& list, void (Component::*fn)(), const char* what);

  WorldOptions options_;
  Clock clock_;
  TimeState time_;
  Scheduler scheduler_;
  RandomSource random_;
  World* previous_ = nullptr;

  std::vector<std::unique_ptr<Scene>> scenes_;
  Scene* active_ = nullptr;
  Scene* dontDestroy_ = nullptr;
  Scene* templates_ = nullptr;
  int nextSceneHandle_ = 1;

  std::vector<std::unique_ptr<Object>> objects_;  // game objects and adopted assets
  size_t liveObjects_ = 0;
  std::vector<std::unique_ptr<Object>> graveyard_;
  std::vector<Component*> updaters_, lateUpdaters_, fixedUpdaters_, guiCallers_;
  bool listsDirty_ = false;
  std::vector<Ref<Component>> pendingStart_;
  std::vector<Ref<Object>> pendingDestroy_;
  std::vector<DelayedDestroy> delayedDestroy_;
  std::vector<InvokeEntry> invokes_;
  int awakeSuspended_ = 0;
  std::vector<Ref<Component>> suspendedWake_;

  std::vector<std::unique_ptr<WorldSystem>> systems_;
  std::shared_ptr<const std::vector<WorldSystem*>> systemOrder_;
  std::unordered_map<std::type_index, size_t> systemIndex_;

  // Kept room of ForEachGameObject's walk; a nested walk works above the outer one's part.
  mutable std::vector<Scene*> walkScenes_;
  mutable std::vector<Transform*> walkStack_;

  bool playing_ = true;
  bool quitting_ = false;
  bool shutDown_ = false;
};

}  // namespace engine
