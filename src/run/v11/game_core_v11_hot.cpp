// GameCore_V11: the hot state that collected coins fill.
#include <string>

#include "engine/core/log.h"
#include "engine/routine/waits.h"
#include "framework/resources/h_object_pool.h"
#include "run/core/point.h"
#include "run/core/point_instance.h"
#include "run/core/point_scheduler.h"
#include "run/core/point_setting_item.h"
#include "run/player/move_player.h"
#include "run/presentation/effect_mananger.h"
#include "run/v11/game_core_v11.h"
#include "run/v11/game_setting_v11.h"
#include "ui/framework/ui_helper.h"

namespace {
constexpr float kHitEffectLife = 3;

float InvincibleTime() {
  const MovePlayer* player = MovePlayer::Instance();
  return player ? player->InvincibleTime : 0.0f;
}
}  // namespace

void GameCore_V11::OnPointBoom(PointSettingItem* settingItem, PointInstance* point) {
  const GameSetting_V11* setting = GameSetting_V11::Instance();
  if (!settingItem || !setting) return;
  if (settingItem->coin > 0 && (!inActive || !setting->addOnActive)) {
    GameCoin += settingItem->coin;
    UIHelper::SendMVCMsg("OnCoinStateUpdate");
    if (GameCoin >= setting->hotDiamond) OnTrigger();
  }
  if (InvincibleTime() > 0 && point && point->Hit) {
    if (EffectMananger* effects = EffectMananger::Instance()) {
      const engine::Transform* at = point->transform.get();
      effects->PlayEffect(settingItem->HitPlayEffect, at ? at->position() : engine::Vector3(),
                          at ? at->rotation().eulerAngles() : engine::Vector3(), kHitEffectLife);
    }
    if (PointScheduler* scheduler = PointScheduler::Instance())
      scheduler->AddRecycleInstance(point);
  }
}

void GameCore_V11::OnPointPreTrigger(PointSettingItem* settingItem, PointInstance* point) {
  if (InvincibleTime() <= 0) return;
  if (!settingItem) {
    engine::Log::Error("settingItem == null");
    return;
  }
  if (!settingItem->hitOnInvincible) return;
  if (!point) {
    engine::Log::Error("point == null");
    return;
  }
  point->Hit = true;
  // The hit animation is the player's rig's to play; the rig is not part of the game yet.
  engine::Log::Warning("skinnedSaveV11 == null");
}

void GameCore_V11::OnTrigger() {
  const GameSetting_V11* setting = GameSetting_V11::Instance();
  if (!setting) return;
  inActive = true;
  GameCoin -= setting->hotDiamond;
  if (MovePlayer* player = MovePlayer::Instance()) player->InvincibleTime = setting->hotTime;
  UIHelper::SendMVCMsg("OnHotState");
  // The hot-state effect goes under the rig's characters, which are not part of the game yet.
  // A trigger while hot restarts the invincibility under one watch, so the end is sent once.
  StopEndWatch();
  endWatch_ = StartCoroutine(waitEnd());
}

engine::Routine GameCore_V11::waitEnd() {
  engine::Ref<GameCore_V11> self(this);
  while (InvincibleTime() > 0) {
    co_await engine::NextFrame{};
    if (!self) co_return;
  }
  // The end effect, too, goes under the rig's characters.
  Push();
  inActive = false;
  endWatch_ = {};
  UIHelper::SendMVCMsg("OnHotStateEnd");
}

void GameCore_V11::StopEndWatch() {
  if (endWatch_) StopCoroutine(endWatch_);
  endWatch_ = {};
}

void GameCore_V11::OnActive2P() {
  // While hot the second character gets the hot-state effect too, once the rig exists.
}

void GameCore_V11::Push() {
  const GameSetting_V11* setting = GameSetting_V11::Instance();
  const EffectMananger* effects = EffectMananger::Instance();
  if (!setting || setting->hotStateEffect < 0 || !effects) return;
  const EffectSetting* effect = effects->GetSetting(setting->hotStateEffect);
  if (!effect) return;
  for (engine::Ref<engine::GameObject>* copy : {&_1pEffectObj, &_2pEffectObj}) {
    if (engine::GameObject* go = copy->get()) HObjectPool::PushPrefab(effect->EffectPrefabPath, go);
    *copy = nullptr;
  }
}

void GameCore_V11::OnGameInit() {
  StopEndWatch();
  Push();
  GameCoin = 0;
  inActive = false;
}
