#pragma once
#include <memory>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/scene/world_system.h"
#include "engine/tween/tween.h"
#include "engine/tween/tween_defaults.h"

namespace engine {

// The world's tweens: advances every top-level tween after the frame's routines, before
// LateUpdate, and keeps the per-world defaults and the pool of recycled tweens.
// Callbacks may create, kill or complete tweens while it ticks: it walks a snapshot and
// drops killed tweens afterwards.
class TweenSystem : public WorldSystem {
 public:
  int Order() const override { return 100; }
  void AfterRoutines() override;
  void Shutdown() override;

  // A new playing tween of type T (recycled when one is free), with the defaults applied.
  template <class T>
  std::shared_ptr<T> Create() {
    std::shared_ptr<T> t = TakeFromPool<T>();
    if (!t) t = std::make_shared<T>();
    t->ApplyDefaults(defaults);
    active_.push_back(t);
    return t;
  }
  // A killed tween for a factory given bad input, so that chained calls stay harmless.
  template <class T>
  static std::shared_ptr<T> CreateDead(std::string_view error) {
    LogError(error);
    auto t = std::make_shared<T>();
    t->KillSilently();
    return t;
  }

  // Top-level tweens (not those inside sequences), killed ones included until the next tick.
  const std::vector<TweenPtr>& tweens() const { return active_; }
  // Live top-level tweens, in creation order.
  std::vector<TweenPtr> Live() const;
  size_t PooledCount() const;

  // Drops every tween without callbacks and restores the defaults.
  void Clear();

  TweenDefaults defaults;

 private:
  template <class T>
  std::shared_ptr<T> TakeFromPool() {
    auto it = pool_.find(std::type_index(typeid(T)));
    if (it == pool_.end() || it->second.empty()) return nullptr;
    TweenPtr t = std::move(it->second.back());
    it->second.pop_back();
    t->ResetForReuse();
    return std::static_pointer_cast<T>(t);
  }
  static void LogError(std::string_view error);
  void Sweep();

  std::vector<TweenPtr> active_;
  std::vector<TweenPtr> ticking_;
  std::unordered_map<std::type_index, std::vector<TweenPtr>> pool_;
};

}  // namespace engine
