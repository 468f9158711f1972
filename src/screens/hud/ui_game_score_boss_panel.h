#pragma once
#include "engine/math/vector3.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"

// The panel behind the boss portrait, one per app; the boss finish lines move it and
// ResetTransform puts it back (also at each run's init).
class UI_GameScore_BossPanel : public engine::Behaviour {
  ENGINE_OBJECT(UI_GameScore_BossPanel, engine::Behaviour)

 public:
  // The panel last enabled; null when none.
  static UI_GameScore_BossPanel* Instance();

  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;
  void ResetTransform();

  engine::Vector3 localP, localR, localS;
};
