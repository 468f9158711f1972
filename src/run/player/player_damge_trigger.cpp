/*
 * Passes a character collider's contact with a damage point on to that point, depending on the
 * player's invincibility counter: one behaviour acts while it is zero or below, the other while it
 * is above zero. Both share a lookup that checks the tag, finds the placed point and drops points
 * that have already fired.
 */
#include "run/player/player_damge_trigger.h"

#include "engine/core/log.h"
#include "run/core/point_instance.h"
#include "run/core/point_scheduler.h"
#include "run/player/move_player.h"
#include "run/player/player_trigger.h"

ENGINE_REGISTER(PlayerDamgeTrigger);
ENGINE_REGISTER(PlayerDamgeInvincibleTrigger);

namespace {
constexpr const char* kDamgeTag = "DamgePoint";

float InvincibleTime() {
  MovePlayer* player = MovePlayer::Instance();
  // Without a player the counter reads as 0, which counts as not invincible.
  return player ? player->InvincibleTime : 0.0f;
}

// The damage point touched, not yet fired; null (logged when it is unknown) otherwise.
PointInstance* TouchedDamagePoint(engine::Collider* other) {
  // Testing the tag first keeps ordinary colliders from reaching the lookup and its error log.
  if (!other || !other->CompareTag(kDamgeTag)) return nullptr;
  PointInstance* point = PlayerTrigger::FindPoint(other);
  if (!point) {
    engine::Log::Error("无法获取指定点!");
    return nullptr;
  }
  return point->boomed ? nullptr : point;
}
}  // namespace

void PlayerDamgeTrigger::Fields(engine::FieldVisitor& v) {
  Super::Fields(v);
  v("TriggerImmediately", TriggerImmediately);
}

void PlayerDamgeTrigger::OnTriggerEnter(engine::Collider* other) {
  if (InvincibleTime() > 0) return;
  PointInstance* point = TouchedDamagePoint(other);
  if (!point) return;
  point->Trigger();
  // The point is already triggered when the scheduler is asked to fire it; the order matters.
  if (TriggerImmediately)
    if (PointScheduler* scheduler = PointScheduler::Instance()) scheduler->TryBoom(point);
}

void PlayerDamgeInvincibleTrigger::TouchWhileInvincible(engine::Collider* other) {
  if (InvincibleTime() <= 0) return;
  if (PointInstance* point = TouchedDamagePoint(other)) point->Trigger();
}

void PlayerDamgeInvincibleTrigger::OnTriggerEnter(engine::Collider* other) {
  TouchWhileInvincible(other);
}
