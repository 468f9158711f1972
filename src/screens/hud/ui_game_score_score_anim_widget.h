#pragma once
#include "engine/anim/animator.h"
#include "engine/particles/particle_system.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/rect_transform.h"
#include "framework/bus/nhandle_attribute.h"
#include "ui/controls/simple_game_object_switch_group.h"
#include "ui/controls/tmp_text_ui.h"
#include "ui/framework/ui_widget_base.h"

// The score with the accuracy of the last hit, and the coin charge bar that turns into the
// fever bar while the hot state lasts.
class UI_GameScore_ScoreAnimWidget : public UIWidgetBase {
  ENGINE_OBJECT(UI_GameScore_ScoreAnimWidget, UIWidgetBase)

 public:
  // Where the score block sits on a boss level, beside the boss's health.
  static constexpr float kBossX = -313, kBossY = -321, kBossScale = 0.58f;

  void Fields(engine::FieldVisitor& v) override;
  engine::Routine Init(H_UIFramework::ViewBase* parentView) override;
  void OnActiveWidget() override;
  void OnDestroy() override;
  void Update() override;
  static void RegisterNotificationHandlers(NHandleTable& t);

  void OnGameScoreUpdate();
  void State1Play() { StatePlay(1); }
  void State2Play() { StatePlay(2); }
  void State3Play() { StatePlay(3); }
  void OnCoinStateUpdate();
  void OnHotState();
  void OnHotStateEnd();
  // Score 0, the coin bar empty and shown, the fever hidden.
  void ResetState();

  engine::Ref<TMPTextUI> scoreText;
  engine::Ref<SimpleGameObjectSwitchGroup> stateSwitch;
  engine::Ref<engine::ParticleSystem> state1, state2, state3;
  engine::Ref<engine::Animator> feverAnimator;
  engine::Ref<engine::GameObject> CoinProgressObj, HotProgressObj;
  engine::Ref<engine::Image> coinProgress, hotProgress;
  engine::Ref<engine::RectTransform> hotProgressBGRect, hotProgressPoint;
  engine::Ref<engine::RectTransform> animRect;
  float WarningTime = 3;
  float lastInvincibleTime = 0;
  engine::Ref<engine::GameObject> chargeObject;
  float targetProgress = 0;

 private:
  void StatePlay(int k);
  void ShowScore();
  void SetStateSwitchShown(bool shown);
  void SetFeverShown(bool shown);
  bool subscribed_ = false;
};
