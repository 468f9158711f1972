/*
 * Pushes a canvas group's changes down its subtree and works out what the groups above an object
 * add up to. Setters that alter a value, like enabling, disabling and reparenting, end in
 * NotifyChanged(), which calls OnCanvasGroupChanged on the components of the active objects it
 * reaches. The combined state is not stored: EffectiveCanvasGroupState() climbs the parents anew
 * on each call.
 */
#include "engine/ui/canvas_group.h"

#include <vector>

#include "engine/core/fields.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"

namespace engine {

ENGINE_REGISTER(CanvasGroup);

namespace {
// Kept room of the change walks, so a group faded every frame allocates nothing. A walk started
// from a callback works above the outer walk's part.
struct CanvasGroupWalkRoom : WorldSystem {
  std::vector<Transform*> stack;
  std::vector<Ref<Component>> targets;
};
}  // namespace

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
  CanvasGroupWalkRoom& room = World::Current().System<CanvasGroupWalkRoom>();
  // Nested walks share both vectors, so each walk cuts them back to the sizes it found.
  struct Restore {
    CanvasGroupWalkRoom& room;
    size_t stackBase, targetBase;
    ~Restore() {
      room.stack.resize(stackBase);
      room.targets.resize(targetBase);
    }
  } restore{room, room.stack.size(), room.targets.size()};
  // Depth first; each object's components and children are taken as the walk reaches them.
  Transform* const root = transform();
  room.stack.push_back(root);
  while (room.stack.size() > restore.stackBase) {
    Transform* t = room.stack.back();
    room.stack.pop_back();
    // A callback may have destroyed a transform still waiting on the stack. An inactive object is
    // skipped with its whole subtree.
    if ((t != root && !IsAlive(t)) || !t->gameObject()->activeInHierarchy()) continue;
    const size_t first = room.targets.size();
    for (auto& c : t->gameObject()->components()) room.targets.emplace_back(c.get());
    // Indexed, because a nested walk may reallocate the vector; a handle reads null once its
    // component is destroyed.
    for (size_t i = first; i < room.targets.size(); ++i)
      if (Component* c = room.targets[i].get())
        World::SafeCall(c, "OnCanvasGroupChanged", [c] { c->OnCanvasGroupChanged(); });
    room.targets.resize(first);
    const std::vector<Transform*>& kids = t->children();
    // Pushed in reverse so that the first child is popped first.
    for (auto k = kids.rbegin(); k != kids.rend(); ++k) room.stack.push_back(*k);
  }
}

CanvasGroupState EffectiveCanvasGroupState(const Transform* t) {
  CanvasGroupState s;
  for (; t; t = t->parent()) {
    bool stop = false;
    for (auto& c : t->gameObject()->components()) {
      auto* g = dynamic_cast<CanvasGroup*>(c.get());
      if (!g || !g->enabled() || g->IsDestroyed()) continue;
      // Groups of 0.5 and 0.8 on the way up give 1 * 0.5 * 0.8 = 0.4.
      s.alpha *= g->alpha();
      s.interactable = s.interactable && g->interactable();
      s.blocksRaycasts = s.blocksRaycasts && g->blocksRaycasts();
      if (g->ignoreParentGroups()) stop = true;
    }
    // Tested after the component loop, so another group on the same object still counts.
    if (stop) break;
  }
  return s;
}

}  // namespace engine
