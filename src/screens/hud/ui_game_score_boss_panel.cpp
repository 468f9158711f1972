/*
 * Records a panel's local pose when it wakes and restores it at each game init or on a direct
 * call. The instance is set on enabling, so the panel enabled last is the one found.
 */
#include "screens/hud/ui_game_score_boss_panel.h"

#include "run/core/game_core.h"
#include "screens/hud/hud_instance.h"

ENGINE_REGISTER(UI_GameScore_BossPanel);

UI_GameScore_BossPanel* UI_GameScore_BossPanel::Instance() {
  return HudInstance<UI_GameScore_BossPanel>::Get();
}

void UI_GameScore_BossPanel::Awake() {
  engine::Transform* t = transform();
  localP = t->localPosition();
  localR = t->localEulerAngles();
  localS = t->localScale();
  GameCore::OnGameInit() += engine::Delegate<void()>(this, &UI_GameScore_BossPanel::ResetTransform);
}

void UI_GameScore_BossPanel::OnEnable() { HudInstance<UI_GameScore_BossPanel>::Set(this); }

void UI_GameScore_BossPanel::OnDestroy() {
  GameCore::OnGameInit() -= engine::Delegate<void()>(this, &UI_GameScore_BossPanel::ResetTransform);
}

void UI_GameScore_BossPanel::ResetTransform() {
  // The parent is left alone, so the pose fits only under the parent the panel woke with.
  engine::Transform* t = transform();
  t->set_localPosition(localP);
  t->set_localEulerAngles(localR);
  t->set_localScale(localS);
}
