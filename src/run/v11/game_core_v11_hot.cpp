// GameCore_V11: the hot state that collected coins fill.
#include <string>

#include "engine/core/log.h"
#include "engine/routine/waits.h"
#include "framework/core/common_extension.h"
#include "framework/resources/h_object_pool.h"
#include "progression/rig/character_switch_parent_v11.h"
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
constexpr float kEndEffectLife = 3;
constexpr float kKeptEffect = -1;  // stays out of the pool until Push gives it back

// A missing player counts as zero time left, so points are not treated as hit and the watch in
// waitEnd ends at its next check.
float InvincibleTime() {
  const MovePlayer* player = MovePlayer::Instance();
  return player ? player->InvincibleTime : 0.0f;
}

// The effect under the character, at its feet and facing its way; null without either.
engine::GameObject* PlayUnder(int effect, CharacterSwitchParentV11* character, float life) {
  EffectMananger* effects = EffectMananger::Instance();
  if (!character || !effects) return nullptr;
  engine::GameObject* go = effects->PlayEffect(effect, engine::Vector3(), engine::Vector3(), life);
  if (!go) return nullptr;
  // Parented first, then reset, so that the reset acts relative to the character and the effect
  // follows it from then on.
  go->transform()->SetParent(character->transform(), false);
  CommonExtension::ReSetTransformNoScale(go->transform());
  return go;
}

// The second character while it is shown, else null.
CharacterSwitchParentV11* ShownSecond() {
  CharacterSwitchParentV11* second = CharacterSwitchParentV11::_2P().get();
  return second && second->isActive ? second : nullptr;
}
}  // namespace

// Counts the point's coins toward the hot state, then retires the point if it was struck during
// invincibility. The coins come first, so a point that fills the charge already sees the new
// invincible time below.
void GameCore_V11::OnPointBoom(PointSettingItem* settingItem, PointInstance* point) {
  const GameSetting_V11* setting = GameSetting_V11::Instance();
  if (!settingItem || !setting) return;
  // While hot, a set addOnActive blocks the count; outside the hot state coins count whatever the
  // flag says.
  if (settingItem->coin > 0 && (!inActive || !setting->addOnActive)) {
    GameCoin += settingItem->coin;
    UIHelper::SendMVCMsg("OnCoinStateUpdate");
    if (GameCoin >= setting->hotDiamond) OnTrigger();
  }
  // Hit is set by OnPointPreTrigger, so that call has to come before this one for the effect and
  // the recycling to happen.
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

// Flags a point struck while invincible; OnPointBoom reads the flag later. Points whose setting
// lacks hitOnInvincible stay unflagged and are not recycled there.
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
  // The price is subtracted rather than the count zeroed, so the surplus carries over: with
  // hotDiamond 50, a count of 53 leaves 3.
  GameCoin -= setting->hotDiamond;
  // Assigned, not added: a second trigger restarts the time at hotTime instead of stacking it. It
  // has to be set before the watch starts, because waitEnd finishes as soon as it reads zero.
  if (MovePlayer* player = MovePlayer::Instance()) player->InvincibleTime = setting->hotTime;
  UIHelper::SendMVCMsg("OnHotState");
  if (setting->hotStateEffect >= 0) {
    // Copies of an earlier trigger go back first rather than staying out of the pool.
    Push();
    _1pEffectObj =
        PlayUnder(setting->hotStateEffect, CharacterSwitchParentV11::_1P().get(), kKeptEffect);
    _2pEffectObj = PlayUnder(setting->hotStateEffect, ShownSecond(), kKeptEffect);
  }
  // A trigger while hot restarts the invincibility under one watch, so its end is sent once.
  StopEndWatch();
  endWatch_ = StartCoroutine(waitEnd());
}

// Polls the player's invincible time once per frame, so anything that changes that time also moves
// the end of the hot state.
engine::Routine GameCore_V11::waitEnd() {
  engine::Ref<GameCore_V11> self(this);
  while (InvincibleTime() > 0) {
    co_await engine::NextFrame{};
    // The object may be destroyed while the routine is suspended, so no member may be touched
    // before this check.
    if (!self) co_return;
  }
  if (const GameSetting_V11* setting = GameSetting_V11::Instance();
      setting && setting->hotEndStateEffect >= 0) {
    PlayUnder(setting->hotEndStateEffect, CharacterSwitchParentV11::_1P().get(), kEndEffectLife);
    PlayUnder(setting->hotEndStateEffect, ShownSecond(), kEndEffectLife);
  }
  Push();
  inActive = false;
  // The routine drops its own handle, so a later StopEndWatch does not try to stop a watch that
  // has already finished.
  endWatch_ = {};
  UIHelper::SendMVCMsg("OnHotStateEnd");
}

void GameCore_V11::StopEndWatch() {
  if (endWatch_) StopCoroutine(endWatch_);
  endWatch_ = {};
}

// Gives a second character that joins during the hot state its own copy of the effect. An earlier
// copy goes back first, as the assignment would otherwise lose the reference to it.
void GameCore_V11::OnActive2P() {
  const GameSetting_V11* setting = GameSetting_V11::Instance();
  if (!inActive || !setting || setting->hotStateEffect < 0) return;
  GiveBack(_2pEffectObj);
  _2pEffectObj =
      PlayUnder(setting->hotStateEffect, CharacterSwitchParentV11::_2P().get(), kKeptEffect);
}

void GameCore_V11::Push() {
  GiveBack(_1pEffectObj);
  GiveBack(_2pEffectObj);
}

void GameCore_V11::GiveBack(engine::Ref<engine::GameObject>& copy) {
  engine::GameObject* go = copy.get();
  // Cleared before the return, so giving back the same reference twice pushes the object once, and
  // an empty reference does nothing.
  copy = nullptr;
  const GameSetting_V11* setting = GameSetting_V11::Instance();
  const EffectMananger* effects = EffectMananger::Instance();
  const EffectSetting* effect =
      setting && effects ? effects->GetSetting(setting->hotStateEffect) : nullptr;
  if (go && effect) HObjectPool::PushPrefab(effect->EffectPrefabPath, go);
}

// The watch is stopped before the state is reset; left running, it could later send OnHotStateEnd
// into the new run. This path itself sends no end message.
void GameCore_V11::OnGameInit() {
  StopEndWatch();
  Push();
  GameCoin = 0;
  inActive = false;
}
