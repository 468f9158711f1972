/*
 * Climbs from an object through its ancestors, keeping the first owner met for each rank, then
 * returns the best rank found, so a distant widget still beats a nearby panel.
 */
#include "ui/lists/list_owner.h"

#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"

IListOwner* FindListOwner(engine::GameObject* go) {
  IListOwner* best[3] = {nullptr, nullptr, nullptr};
  for (engine::Transform* t = go ? go->transform() : nullptr; t; t = t->parent()) {
    for (const auto& c : t->gameObject()->components()) {
      auto* owner = dynamic_cast<IListOwner*>(c.get());
      if (!owner) continue;
      int rank = static_cast<int>(owner->ownerRank());
      if (rank >= 0 && rank < 3 && !best[rank]) best[rank] = owner;
    }
  }
  for (IListOwner* owner : best)
    if (owner) return owner;
  return nullptr;
}
