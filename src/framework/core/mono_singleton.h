#pragma once
#include <mutex>
#include <string>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "framework/core/type_name.h"
#include "framework/core/world_local.h"

namespace ZelkGameLibs {

// Base of the game's component singletons: `class AnalyticHelper : public MonoSingleton<AnalyticHelper>`.
// The instance and the initialised flag are kept per world (a world is one run of the app);
// `Init` runs at most once per type in a world, also when the first instance is destroyed.
template <class T>
class MonoSingleton : public engine::Behaviour {
 public:
  static T* Instance() {
    std::lock_guard<std::recursive_mutex> hold(_lock());
    Slot& slot = State();
    if (!slot._instance) {
      slot._instance = FindInScene();
      if (!slot._instance) {
        engine::GameObject* go = engine::GameObject::New("");
        if (!go) return nullptr;  // the app is quitting
        T* added = go->AddComponent<T>();  // wakes at once: may run Init
        slot._instance = added;
        go->set_name(framework::FullTypeName<T>() + "(Singleton) ");
        engine::Object::DontDestroyOnLoad(go);
      }
      if (!slot._isInitialized && slot._instance) {
        slot._isInitialized = true;
        slot._instance->Init();
      }
    }
    return slot._instance.get();
  }

  virtual void Init() {}

  void Awake() override {
    Slot& slot = State();
    if (!slot._instance) {
      slot._instance = static_cast<T*>(this);
    } else if (slot._instance.get() != this) {
      engine::Log::Error("Another instance of " + framework::DottedTypeName(GetType().name) +
                         " is already exist! Destroying self...");
      engine::Object::DestroyImmediate(this);
      return;
    }
    if (slot._isInitialized) return;
    engine::Object::DontDestroyOnLoad(gameObject());
    slot._isInitialized = true;
    slot._instance->Init();
  }

  // A duplicate removing itself leaves the live instance in place.
  void OnDestroy() override {
    std::lock_guard<std::recursive_mutex> hold(_lock());
    Slot& slot = State();
    if (slot._instance.get() == this) slot._instance.reset();
  }

  static bool _isInitialized() { return State()._isInitialized; }

 private:
  struct Slot {
    engine::Ref<T> _instance;
    bool _isInitialized = false;
  };
  static Slot& State() { return framework::WorldLocal<Slot>(); }
  // Re-entrant: Init may reach Instance again on the same thread.
  static std::recursive_mutex& _lock() {
    static std::recursive_mutex lock;
    return lock;
  }
  static T* FindInScene() {
    T* found = nullptr;
    engine::World::Current().ForEachGameObject(
        [&found](engine::GameObject& go) {
          if (!found) found = go.GetComponent<T>();
        },
        false);
    return found;
  }
};

}  // namespace ZelkGameLibs
