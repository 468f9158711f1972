#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/behaviour.h"
#include "engine/scene/game_object.h"

namespace engine {
class Graphic;
}

// The costly components below a view or widget (rectangular clipping masks, input fields,
// scroll views, legacy animations) that are switched off while their owner is hidden. Only
// components enabled when collected are managed. A delayed switch outlives nothing: once the
// set is gone its pending switch does nothing.
class HotComponents {
 public:
  HotComponents();
  HotComponents(const HotComponents&) = delete;
  HotComponents& operator=(const HotComponents&) = delete;

  // Sets made so far in this world.
  static int& InstanceIndex();

  // Every enabled component of the four kinds on the object and its active descendants.
  void CacheComponent(engine::GameObject* obj);
  // Drops what `target` holds.
  void Clear(const HotComponents& target);
  // Drops everything; the set switches nothing afterwards.
  void ClearAll();
  bool hasComponent(int instanceID) const;
  void RemoveComponent(int instanceID);
  // At once when `time` is 0 (cancelling a pending switch), else after `time` unscaled seconds.
  void SetActive(bool enable, float time);
  void SetActiveState(bool enable);

  int instanceID() const { return instanceID_; }
  const std::string& key() const { return key_; }
  size_t size() const { return sets_ ? sets_->hotComponent.size() : 0; }

 private:
  struct Sets {
    std::map<int, engine::Ref<engine::Behaviour>> hotComponent;
    std::map<int, engine::Ref<engine::Graphic>> Graphics;  // never filled here
    void Switch(bool enable);
  };
  template <class Kind>
  void CacheKind(engine::GameObject* obj);

  int instanceID_ = 0;
  std::string key_;
  std::shared_ptr<Sets> sets_;
  std::vector<int> removeList;
};
