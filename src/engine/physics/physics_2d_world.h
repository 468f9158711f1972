#pragma once
#include <vector>

#include "engine/core/object.h"
#include "engine/scene/world_system.h"

namespace engine {

class Collider2D;

// The enabled 2D colliders of one world.
class Physics2DWorld : public WorldSystem {
 public:
  void Add(Collider2D& c);
  void Remove(Collider2D& c);
  // In the order they were enabled.
  std::vector<Collider2D*> Colliders() const;

 private:
  std::vector<Ref<Collider2D>> colliders_;
};

}  // namespace engine
