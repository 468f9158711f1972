#pragma once
#include "engine/core/fields.h"
#include "engine/scene/behaviour.h"
#include "framework/core/h_action.h"
#include "ui/dialogs/message_box_model.h"

namespace engine {
class Button;
class Canvas;
class Text;
}  // namespace engine

class HPlayTween;
class PreLoad_UI_MessageBox;

// A panel of the boot scene's message box; every kind has the yes part and, where the template
// gives one, the no part. It answers the request it shows once: later clicks are ignored.
class Preload_UI_MessageBoxPanel : public engine::Behaviour {
  ENGINE_OBJECT(Preload_UI_MessageBoxPanel, engine::Behaviour)

  void Fields(engine::FieldVisitor& v) override;
  void Awake() override;

  void SetModel(const MessageBoxModel& model);
  // Tween group 0 forward; Hide plays group 1.
  void Show();
  void Hide();
  virtual engine::Canvas* GetPanel();
  void OnYesButtonClick();
  void OnNoButtonClick();
  static void RegisterMethods(engine::MethodTable& t);

  engine::Ref<engine::Canvas> panel;
  engine::Ref<engine::Button> yesButton;
  engine::Ref<engine::Text> yesButtonLabel;
  engine::Ref<engine::Button> noTextYseButton;
  engine::Ref<engine::Text> titleText;
  engine::Ref<engine::Text> messageText;
  engine::Ref<HPlayTween> playTween;
  H_Action<> yesClickCallback;
  engine::Ref<engine::Button> noButton;
  engine::Ref<engine::Text> noButtonLabel;
  engine::Ref<engine::Button> noTextButton;
  H_Action<> noClickCallback;
  engine::Ref<PreLoad_UI_MessageBox> messageBox;

 private:
  void Answer(const H_Action<>& callback, const char* what);
  bool awaitingAnswer_ = false;  // set by SetModel, cleared by the first answer
};
