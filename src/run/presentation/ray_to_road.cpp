/*
 * Snaps an object to the surface its downward ray hits, using a coroutine that waits one frame
 * after enabling; if the ray hits nothing, the position stays as it was.
 */
#include "run/presentation/ray_to_road.h"

#include "engine/physics/physics.h"
#include "engine/routine/waits.h"
#include "engine/scene/layer_mask.h"
#include "framework/tasks/game_tools.h"

ENGINE_REGISTER(RayToRoad);

void RayToRoad::OnEnable() {
  GameTools::StartToolCoroutine(DropNextFrame(engine::Ref<engine::Transform>(transform())));
}

// Runs on the routine host, so the object may be gone by the next frame.
engine::Routine RayToRoad::DropNextFrame(engine::Ref<engine::Transform> target) {
  co_await engine::NextFrame{};
  engine::Transform* t = target.get();
  if (!t) co_return;
  // The ray starts 2 units along the object's own up and is 5 long, so it reaches from 2 above the
  // pivot to 3 below it.
  const engine::Vector3 origin = t->position() + t->up() * kRayLift;
  engine::RaycastHit hit;
  if (engine::Physics::Raycast(origin, -t->up(), hit, kRayLength,
                               engine::LayerMask::GetMask("Default")))
    t->set_position(hit.point);
}
