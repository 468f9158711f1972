#pragma once
#include <vector>

#include "engine/anim/animator.h"
#include "engine/assets/sprite.h"
#include "engine/routine/routine.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/text/text.h"
#include "ui/framework/ui_widget_base.h"

// Progress toward the hero the run met at its random gate, or toward the next boss gem after a
// boss level; a complete prize opens "SkinWindow".
class UI_GameFinish_SkinProgress01_Widget : public UIWidgetBase {
  ENGINE_OBJECT(UI_GameFinish_SkinProgress01_Widget, UIWidgetBase)

 public:
  static constexpr const char* kWidgetName = "SkinProgress01";

  void Fields(engine::FieldVisitor& v) override;
  void OnPanelOpen() override;
  void OnActiveWidget() override;

  engine::Ref<engine::Image> hero01BG;
  engine::Ref<engine::Image> hero01;
  engine::Ref<engine::Text> progress;
  engine::Ref<engine::GameObject> newState;
  engine::Ref<engine::GameObject> lightState;
  engine::Ref<engine::Animator> showAnimator;
  int toTarget = -1;
  int addCount = 100;
  std::vector<engine::Ref<engine::Sprite>> bossIcon;
  engine::Ref<engine::GameObject> _3d;
  engine::Ref<engine::GameObject> _2d;
  bool inBoss = false;
  // Seconds of the filling.
  float time = 1;

 private:
  void ShowBossProgress();
  void ShowHeroProgress();
  void SetPictures(engine::Sprite* sprite);
  void SetPercent(int percent);
  void Play(const char* state);
  // Fills from `from` to `to` (0..1) over `time`; `hero` shows the fragment count h + a × 100.
  engine::Routine Fill(float from, float to, bool hero, int fragments);
  void Complete();

  engine::Coroutine fill_;
};
