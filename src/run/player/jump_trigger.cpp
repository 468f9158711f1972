#include "run/player/jump_trigger.h"

#include "run/player/move_player.h"

ENGINE_REGISTER(JumpTrigger);

void JumpTrigger::Awake() { source = GetComponentInParent<MovePlayer>(); }

void JumpTrigger::OnTriggerEnter(engine::Collider* /*other*/) {
  // A jump point makes the player jump when it fires; touching it asks nothing more here.
}
