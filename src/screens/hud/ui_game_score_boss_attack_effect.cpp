/*
 * Makes a scene effect reachable through Instance when it wakes, then hides it until other code
 * switches it on.
 */
#include "screens/hud/ui_game_score_boss_attack_effect.h"

#include "screens/hud/hud_instance.h"

ENGINE_REGISTER(UI_GameScore_BossAttackEffect);

UI_GameScore_BossAttackEffect* UI_GameScore_BossAttackEffect::Instance() {
  return HudInstance<UI_GameScore_BossAttackEffect>::Get();
}

void UI_GameScore_BossAttackEffect::Awake() {
  HudInstance<UI_GameScore_BossAttackEffect>::Set(this);
  gameObject()->SetActive(false);
}
