/*
 * Places the object at its own starting position plus the road's offset at the run's start,
 * counting from startInit each time so that repeated runs don't add up.
 */
#include "run/map/init_offset.h"

#include "engine/scene/transform.h"
#include "framework/core/h_action.h"
#include "run/core/game_core.h"
#include "run/core/game_setting.h"

ENGINE_REGISTER(InitOffset);

void InitOffset::Start() {
  startInit = transform()->position();
  GameCore::OnGameInit_Pre() += H_Action<>(this, &InitOffset::OnGameInit_Pre);
  subscribed_ = true;
  // Called directly as well, because the event may already have been raised before this object
  // subscribed.
  OnGameInit_Pre();
}

void InitOffset::OnDestroy() {
  if (subscribed_) GameCore::OnGameInit_Pre() -= H_Action<>(this, &InitOffset::OnGameInit_Pre);
  subscribed_ = false;
}

void InitOffset::OnGameInit_Pre() {
  const float t = -GameSetting::Instance()->GameStartDelayTime;
  transform()->set_position(startInit + engine::Vector3(0, GameCore::TimeToYPos(t), GameCore::TimeToZpos(t)));
}
