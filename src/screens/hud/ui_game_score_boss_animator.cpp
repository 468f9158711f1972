/*
 * Flies a HUD portrait onto a target and back, and plays its hit and idle animations. Awake
 * records the parent and local pose that ResetTransform later restores, on request or at each game
 * init. DoLock hands the flight to a coroutine, which ends by making the portrait a child of the
 * target. The game delegates added in Awake are removed in OnDestroy.
 */
#include "screens/hud/ui_game_score_boss_animator.h"

#include <algorithm>

#include "engine/routine/waits.h"
#include "engine/time/time.h"
#include "run/core/game_core.h"
#include "screens/hud/hud_instance.h"

ENGINE_REGISTER(UI_GameScore_BossAnimator);

UI_GameScore_BossAnimator* UI_GameScore_BossAnimator::Instance() {
  return HudInstance<UI_GameScore_BossAnimator>::Get();
}

void UI_GameScore_BossAnimator::Fields(engine::FieldVisitor& v) {
  Super::Fields(v);
  v("animator", animator);
  v("hitEffect", hitEffect);
  v("curve", curve);
}

void UI_GameScore_BossAnimator::Awake() {
  engine::Transform* t = transform();
  localP = t->localPosition();
  localR = t->localEulerAngles();
  localS = t->localScale();
  parent = t->parent();
  GameCore::OnGameInit() += engine::Delegate<void()>(this, &UI_GameScore_BossAnimator::OnGameInit);
  GameCore::OnGameStart() +=
      engine::Delegate<void()>(this, &UI_GameScore_BossAnimator::OnGameStart);
}

void UI_GameScore_BossAnimator::OnEnable() { HudInstance<UI_GameScore_BossAnimator>::Set(this); }

void UI_GameScore_BossAnimator::OnDestroy() {
  GameCore::OnGameInit() -= engine::Delegate<void()>(this, &UI_GameScore_BossAnimator::OnGameInit);
  GameCore::OnGameStart() -=
      engine::Delegate<void()>(this, &UI_GameScore_BossAnimator::OnGameStart);
}

void UI_GameScore_BossAnimator::Hit() {
  if (engine::GameObject* effect = hitEffect.get()) {
    // Switching off first makes an effect that is still active start over.
    effect->SetActive(false);
    effect->SetActive(true);
  }
  if (engine::Animator* anim = animator.get()) anim->Play("Base Layer.Hit");
}

void UI_GameScore_BossAnimator::DoLock(engine::Transform* target, float duration) {
  StartCoroutine(LockFlight(engine::Ref<engine::Transform>(target), duration));
}

// The target is held as a Ref and tested after every wait, so a flight whose target is destroyed
// simply ends.
engine::Routine UI_GameScore_BossAnimator::LockFlight(engine::Ref<engine::Transform> target,
                                                      float duration) {
  doed = true;
  float timer = 0;
  const engine::Vector3 start = transform()->position();
  // A duration of zero skips the loop, and with it the division, and lands at once.
  while (timer < duration) {
    timer += engine::Time::deltaTime();
    const float a =
        std::clamp(curve.Evaluate(std::clamp(timer / duration, 0.0f, 1.0f)), 0.0f, 1.0f);
    if (!target) co_return;
    // The start is fixed but the target is read anew each frame, so a moving target is still met;
    // a curve value of 0.5 gives the midpoint to where it is now.
    transform()->set_position(start + (target->position() - start) * a);
    co_await engine::NextFrame{};
  }
  if (!target) co_return;
  // The curve need not end at 1, so the landing is set exactly before the parent changes.
  transform()->set_position(target->position());
  transform()->SetParent(target.get(), true);
}

void UI_GameScore_BossAnimator::ResetTransform() {
  engine::Transform* t = transform();
  // The parent comes first because the recorded pose is relative to it.
  t->SetParent(parent.get(), false);
  t->set_localPosition(localP);
  t->set_localEulerAngles(localR);
  t->set_localScale(localS);
  doed = false;
}

void UI_GameScore_BossAnimator::OnGameInit() {
  if (engine::Animator* anim = animator.get()) anim->CrossFade("Base Layer.idle_Battle", 0.3f);
  ResetTransform();
}

void UI_GameScore_BossAnimator::OnGameStart() {
  if (engine::Animator* anim = animator.get()) anim->CrossFade("Base Layer.idle", 0.3f);
}
