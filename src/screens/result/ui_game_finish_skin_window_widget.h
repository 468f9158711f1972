#pragma once
#include "engine/routine/routine.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/widgets/button.h"
#include "ui/framework/ui_widget_base.h"

class UI_GameFinishView;

// The prize window of a completed progress: the won hero (Next makes it the player's hero) or,
// after a boss level, the gem presentation.
class UI_GameFinish_SkinWindowWidget : public UIWidgetBase {
  ENGINE_OBJECT(UI_GameFinish_SkinWindowWidget, UIWidgetBase)

 public:
  static constexpr const char* kWidgetName = "SkinWindow";
  // Seconds the boss presentation holds Next back.
  static constexpr float kBossPresentation = 3.0f;

  void Fields(engine::FieldVisitor& v) override;
  engine::Routine Init(H_UIFramework::ViewBase* parentView) override;
  void OnActiveWidget() override;
  static void RegisterMethods(engine::MethodTable& t);

  // For a template button: replays the boss presentation.
  void ButtonC();
  void OnNextButtonClick();
  // This window presents a boss gem rather than a hero.
  bool bossCase() const { return bossCase_; }

  engine::Ref<engine::Image> Icon;
  engine::Ref<engine::Button> nextButton;
  int toTarget = 0;
  engine::Ref<UI_GameFinishView> view;
  engine::Ref<engine::GameObject> _2d;
  engine::Ref<engine::GameObject> _3d;

 private:
  engine::Routine BossPresentation();
  void SetNextShown(bool shown);

  bool bossCase_ = false;
  engine::Coroutine presentation_;
};
