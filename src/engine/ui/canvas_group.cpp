#include "engine/ui/canvas_group.h"

#include <functional>

#include "engine/core/fields.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"

namespace engine {

ENGINE_REGISTER(CanvasGroup);

void CanvasGroup::Fields(FieldVisitor& v) {
  Behaviour::Fields(v);
  v("alpha", alpha_);
  v("interactable", interactable_);
  v("blocksRaycasts", blocksRaycasts_);
  v("ignoreParentGroups", ignoreParentGroups_);
}

void CanvasGroup::set_alpha(float a) {
  if (a == alpha_) return;
  alpha_ = a;
  NotifyChanged();
}
void CanvasGroup::set_interactable(bool v) {
  if (v == interactable_) return;
  interactable_ = v;
  NotifyChanged();
}
void CanvasGroup::set_blocksRaycasts(bool v) {
  if (v == blocksRaycasts_) return;
  blocksRaycasts_ = v;
  NotifyChanged();
}
void CanvasGroup::set_ignoreParentGroups(bool v) {
  if (v == ignoreParentGroups_) return;
  ignoreParentGroups_ = v;
  NotifyChanged();
}

void CanvasGroup::NotifyChanged() {
  if (!gameObject() || IsDestroying()) return;
  std::function<void(Transform*)> walk = [&](Transform* t) {
    GameObject* go = t->gameObject();
    if (!go->activeInHierarchy()) return;
    std::vector<Ref<Component>> targets;
    for (auto& c : go->components()) targets.emplace_back(c.get());
    for (auto& r : targets)
      if (Component* c = r.get())
        World::SafeCall(c, "OnCanvasGroupChanged", [c] { c->OnCanvasGroupChanged(); });
    std::vector<Transform*> kids = t->children();
    for (Transform* k : kids)
      if (IsAlive(k)) walk(k);
  };
  walk(transform());
}

CanvasGroupState EffectiveCanvasGroupState(const Transform* t) {
  CanvasGroupState s;
  for (; t; t = t->parent()) {
    bool stop = false;
    for (auto& c : t->gameObject()->components()) {
      auto* g = dynamic_cast<CanvasGroup*>(c.get());
      if (!g || !g->enabled() || g->IsDestroyed()) continue;
      s.alpha *= g->alpha();
      s.interactable = s.interactable && g->interactable();
      s.blocksRaycasts = s.blocksRaycasts && g->blocksRaycasts();
      if (g->ignoreParentGroups()) stop = true;
    }
    if (stop) break;
  }
  return s;
}

}  // namespace engine
