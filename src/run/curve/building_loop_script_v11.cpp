/*
 * Reuses a few scenery chunks along the road by moving each one forward after the player has
 * passed it. Start records the chunk's place and subscribes to the run's preparation, which puts
 * it back there; Update makes the leaps, only during play.
 */
#include "run/curve/building_loop_script_v11.h"

#include "engine/scene/transform.h"
#include "framework/core/h_action.h"
#include "run/core/game_core.h"
#include "run/player/move_player.h"

ENGINE_REGISTER(BuildingLoopScriptV11);

void BuildingLoopScriptV11::Start() {
  initPosition = transform()->position();
  currentZ = initPosition.z;
  GameCore::OnGameInit() += H_Action<>(this, &BuildingLoopScriptV11::OnGameInit);
  subscribed_ = true;
}

void BuildingLoopScriptV11::OnDestroy() {
  // Start may not have run, so the handler is removed only if it was added.
  if (subscribed_) GameCore::OnGameInit() -= H_Action<>(this, &BuildingLoopScriptV11::OnGameInit);
  subscribed_ = false;
}

void BuildingLoopScriptV11::OnGameInit() {
  transform()->set_position(initPosition);
  currentZ = initPosition.z;
}

void BuildingLoopScriptV11::Update() {
  const GameCore* core = GameCore::Instance();
  const MovePlayer* player = MovePlayer::Instance();
  if (!core || !player || core->playState() != PlayState::ePlaying) return;
  // With length 50 and 2 chunks, a chunk at z 0 waits until the player is beyond 50, then moves to
  // 100.
  if (player->transform()->position().z <= currentZ + length) return;
  transform()->set_position(transform()->position() +
                            engine::Vector3(0, 0, length * static_cast<float>(chunkCount)));
  currentZ = transform()->position().z;
}

void BuildingLoopScriptV11::Fields(engine::FieldVisitor& v) {
  Super::Fields(v);
  v("length", length);
  v("chunkCount", chunkCount);
}
