#pragma once
#include "engine/scene/behaviour.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"

// The strike of the boss attack lock-on, one per app: hidden when it wakes, restarted by the
// lock-on where its pointer last aimed.
class UI_GameScore_BossAttackEffect : public engine::Behaviour {
  ENGINE_OBJECT(UI_GameScore_BossAttackEffect, engine::Behaviour)

 public:
  // Null until the effect has woken.
  static UI_GameScore_BossAttackEffect* Instance();

  void Awake() override;
};
