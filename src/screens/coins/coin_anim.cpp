/*
 * Sends coin particles toward a world-space point, read from the balance display or from a marker
 * on the canvas. Both paths end in PlayMovers, which starts each mover that is assigned.
 */
#include "screens/coins/coin_anim.h"

#include "run/flow/h_game_manager.h"
#include "screens/coins/particle_target_move.h"
#include "screens/coins/particle_target_move_v2.h"

ENGINE_REGISTER(CoinAnim);
ENGINE_REGISTER(MoneyText);

void CoinAnim::Fields(engine::FieldVisitor& v) {
  Super::Fields(v);
  v("target", target);
  v("targetMove", targetMove);
  v("targetMoveV2", targetMoveV2);
  v("pointer", pointer);
}

void CoinAnim::Do() {
  if (engine::RectTransform* goal = target.get()) PlayMovers(goal->position());
}

void CoinAnim::DoWorldPosition(const engine::Vector3& world) {
  engine::RectTransform* mark = pointer.get();
  if (!mark) return;
  // The marker is placed first because its resulting world position is the goal passed on.
  mark->set_anchoredPosition(HGameManager::WorldPosToUIPosition(world));
  PlayMovers(mark->position());
}

void CoinAnim::PlayMovers(const engine::Vector3& world) {
  if (ParticleTargetMove* mover = targetMove.get()) mover->Play(world);
  if (ParticleTargetMoveV2* mover = targetMoveV2.get()) mover->Play(world);
}
