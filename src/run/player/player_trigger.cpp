/*
 * Finds the placed point behind a touched collider in the player manager's table, keyed by the
 * instance ID of the collider's game object, and triggers it.
 */
#include "run/player/player_trigger.h"

#include "engine/scene/game_object.h"
#include "run/core/player_manager.h"
#include "run/core/point_instance.h"

ENGINE_REGISTER(PlayerTrigger);

PointInstance* PlayerTrigger::FindPoint(const engine::Collider* other) {
  PlayerManager* manager = PlayerManager::Instance();
  if (!manager || !other) return nullptr;
  auto found = manager->allShowPoint.find(other->gameObject()->GetInstanceID());
  return found != manager->allShowPoint.end() ? found->second : nullptr;
}

bool PlayerTrigger::TouchPoint(engine::Collider* other) {
  if (!other || !(other->CompareTag("Point") || other->CompareTag("JumpPoint"))) return false;
  // A tagged collider without a placed point still returns true: the result speaks of the tag, not
  // of a trigger.
  if (PointInstance* point = FindPoint(other)) point->Trigger();
  return true;
}

void PlayerTrigger::OnTriggerEnter(engine::Collider* other) { TouchPoint(other); }
