/*
 * Keeps a world's 2D colliders in the order they were added, each once, and hands out a copied
 * list of the live, enabled ones.
 */
#include "engine/physics/physics_2d_world.h"

#include <algorithm>

#include "engine/physics/collider_2d.h"

namespace engine {

void Physics2DWorld::Add(Collider2D& c) {
  for (auto& r : colliders_)
    if (r.get() == &c) return;
  colliders_.emplace_back(&c);
}

void Physics2DWorld::Remove(Collider2D& c) {
  // Dead refs go in the same pass.
  std::erase_if(colliders_, [&](const Ref<Collider2D>& r) { return !r.get() || r.get() == &c; });
}

std::vector<Collider2D*> Physics2DWorld::Colliders() const {
  std::vector<Collider2D*> out;
  for (auto& r : colliders_)
    if (Collider2D* c = r.get(); c && c->isActiveAndEnabled()) out.push_back(c);
  return out;
}

}  // namespace engine
