#pragma once
#include "engine/anim/animator.h"
#include "engine/math/vector3.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/rect_transform.h"
#include "framework/bus/nhandle_attribute.h"
#include "ui/framework/ui_widget_base.h"

// The boss's health on a boss level (falling as the song runs) and the lock-on pointer of a
// boss attack: it aims at the player, locks, and strikes where it last aimed.
class UI_GameScore_BossProgressWidget : public UIWidgetBase {
  ENGINE_OBJECT(UI_GameScore_BossProgressWidget, UIWidgetBase)

 public:
  // The pointer hangs this far above the player.
  static constexpr float kPointerLift = 1.5f;

  void Fields(engine::FieldVisitor& v) override;
  void OnActiveWidget() override;
  void Update() override;
  static void RegisterNotificationHandlers(NHandleTable& t);

  void CallBossAttack();
  // Aim, lock, locked, strike; the timers stand still while the run does not play.
  engine::Routine LockOn();

  engine::Ref<engine::Image> Progress;
  engine::Ref<engine::RectTransform> point;
  engine::Ref<engine::Animator> pointerAnim;
  engine::Ref<engine::Image> icon;
  float time_1 = 3;
  float time_2 = 1;
  float time_3 = 1;
  float lockSpeed = 5;

 private:
  void PlayPointer(const char* state);
  void PlacePointer(const engine::Vector3& world);
  // One frame of following the player sideways; false while the run does not play.
  bool Follow(float& timer, engine::Vector3& target, engine::Vector3& last);
};
