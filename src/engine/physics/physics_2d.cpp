/*
 * Answers point queries by walking a snapshot of the current world's enabled 2D colliders,
 * checking the layer mask before the shape. A world without a Physics2DWorld system gives an empty
 * list or null.
 */
#include "engine/physics/physics_2d.h"

#include "engine/physics/collider_2d.h"
#include "engine/physics/layer_collision_matrix.h"
#include "engine/physics/physics_2d_world.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"

namespace engine {

std::vector<Collider2D*> Physics2D::OverlapPointAll(Vector2 point, int layerMask) {
  std::vector<Collider2D*> out;
  auto* w = World::Current().FindSystem<Physics2DWorld>();
  if (!w) return out;
  for (Collider2D* c : w->Colliders())
    if ((layerMask & LayerBit(c->gameObject()->layer())) && c->OverlapPoint(point))
      out.push_back(c);
  return out;
}

Collider2D* Physics2D::OverlapPoint(Vector2 point, int layerMask) {
  auto* w = World::Current().FindSystem<Physics2DWorld>();
  if (!w) return nullptr;
  // Returning at the first match means the collider enabled earliest wins where several contain
  // the point.
  for (Collider2D* c : w->Colliders())
    if ((layerMask & LayerBit(c->gameObject()->layer())) && c->OverlapPoint(point)) return c;
  return nullptr;
}

}  // namespace engine
