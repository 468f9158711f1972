/*
 * Collects costly components below an object and switches them on or off together. CacheComponent
 * fills a map, and SetActive either switches its entries directly or queues a call under this
 * set's key. The map sits behind a shared pointer of which the queued call holds only a weak copy,
 * so ClearAll also disarms a call that is still waiting.
 */
#include "ui/framework/hot_components.h"

#include "engine/anim/animation.h"
#include "engine/ui/graphics/graphic.h"
#include "engine/ui/graphics/rect_mask_2d.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/widgets/input_field.h"
#include "engine/ui/widgets/scroll_rect.h"
#include "framework/core/world_local.h"
#include "framework/tasks/game_tools.h"

namespace {
struct HotComponentsCount {
  int value = 0;
};
}  // namespace

int& HotComponents::InstanceIndex() { return framework::WorldLocal<HotComponentsCount>().value; }

HotComponents::HotComponents() : sets_(std::make_shared<Sets>()) {
  // Numbers start at 1, giving the keys Hot1, Hot2 and so on; separate keys keep one set from
  // cancelling another's delayed switch.
  instanceID_ = ++InstanceIndex();
  key_ = "Hot" + std::to_string(instanceID_);
}

template <class Kind>
void HotComponents::CacheKind(engine::GameObject* obj) {
  // Entries are keyed by instance id, so collecting the same object twice keeps one entry per
  // component.
  for (Kind* c : obj->GetComponentsInChildren<Kind>(false))
    if (c->enabled())
      sets_->hotComponent.insert_or_assign(c->GetInstanceID(), engine::Ref<engine::Behaviour>(c));
}

void HotComponents::CacheComponent(engine::GameObject* obj) {
  if (!sets_ || !engine::IsAlive(obj)) return;
  CacheKind<engine::RectMask2D>(obj);
  CacheKind<engine::InputField>(obj);
  CacheKind<engine::ScrollRect>(obj);
  CacheKind<engine::Animation>(obj);
}

void HotComponents::Clear(const HotComponents& target) {
  if (!sets_ || !target.sets_) return;
  removeList.clear();
  // The ids are copied out first because the target may be this very set, and erasing from a map
  // while looping over it would break the loop.
  for (const auto& entry : target.sets_->hotComponent) removeList.push_back(entry.first);
  for (const auto& entry : target.sets_->Graphics) removeList.push_back(entry.first);
  for (int id : removeList) RemoveComponent(id);
  removeList.clear();
}

void HotComponents::ClearAll() { sets_.reset(); }

bool HotComponents::hasComponent(int id) const {
  return sets_ && (sets_->hotComponent.count(id) != 0 || sets_->Graphics.count(id) != 0);
}

void HotComponents::RemoveComponent(int id) {
  if (!sets_) return;
  sets_->hotComponent.erase(id);
  sets_->Graphics.erase(id);
}

void HotComponents::SetActive(bool enable, float time) {
  if (time <= 0) {
    // Without this an earlier delayed switch could still fire and undo the new state.
    GameTools::CanelDelayInovke(key_);
    SetActiveState(enable);
    return;
  }
  std::weak_ptr<Sets> sets = sets_;
  GameTools::DelayInvoke(key_, H_Action<>([sets, enable] {
                           if (auto live = sets.lock()) live->Switch(enable);
                         }),
                         time);
}

void HotComponents::SetActiveState(bool enable) {
  if (sets_) sets_->Switch(enable);
}

void HotComponents::Sets::Switch(bool enable) {
  // Components destroyed since they were collected come back as null and are skipped.
  for (auto& [id, component] : hotComponent)
    if (engine::Behaviour* c = component.get()) c->set_enabled(enable);
}
