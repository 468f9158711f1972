/*
 * On each update during play, triggers the engine's debug break while the character's height is
 * below kFloor.
 */
#include "run/player/character_bug_check.h"

#include "engine/app/debug_break.h"
#include "engine/scene/transform.h"
#include "run/core/game_core.h"

ENGINE_REGISTER(CharacterBugCheck);

void CharacterBugCheck::Update() {
  GameCore* core = GameCore::Instance();
  if (!core || core->playState() != PlayState::ePlaying) return;
  if (transform()->position().y < kFloor) engine::DebugBreak();
}
