#pragma once
#include "engine/anim/animator.h"
#include "engine/math/animation_curve.h"
#include "engine/math/vector3.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"

// The boss portrait of the HUD, one per app: the door point plays its hit, the boss finish
// lines fly it onto their boss (DoLock) and put it back (ResetTransform).
class UI_GameScore_BossAnimator : public engine::Behaviour {
  ENGINE_OBJECT(UI_GameScore_BossAnimator, engine::Behaviour)

 public:
  // The portrait last enabled; null when none.
  static UI_GameScore_BossAnimator* Instance();

  void Fields(engine::FieldVisitor& v) override;
  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;

  // Restarts the hit effect and plays the hit.
  void Hit();
  // Flies the portrait to `target` over `duration` seconds and parents it there.
  void DoLock(engine::Transform* target, float duration);
  // Back under the recorded parent at the recorded place; a new lock may start.
  void ResetTransform();

  engine::Ref<engine::Animator> animator;
  engine::Vector3 localP, localR, localS;
  engine::Ref<engine::Transform> parent;
  bool doed = false;
  engine::Ref<engine::GameObject> hitEffect;
  engine::AnimationCurve curve;

 private:
  engine::Routine LockFlight(engine::Ref<engine::Transform> target, float duration);
  void OnGameInit();
  void OnGameStart();
};
