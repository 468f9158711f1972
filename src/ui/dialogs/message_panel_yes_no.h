/*
 * Extends the yes panel's initialisation, field listing and filling to a second pair of buttons.
 */
#pragma once
#include "ui/dialogs/message_panel_base.h"

// The message-box panel with a no button besides the yes button.
class MessagePanelYesNo : public MessagePanelBase {
  ENGINE_OBJECT(MessagePanelYesNo, MessagePanelBase)

  void Fields(engine::FieldVisitor& v) override;
  engine::Routine OnInit(H_UIFramework::ViewBase* parent) override;
  void SetModel(const MessageBoxModel& model) override;
  void OnNoButtonClick();
  static void RegisterMethods(engine::MethodTable& t);

  engine::Ref<engine::Button> noButton;
  engine::Ref<engine::Text> noButtonLabel;
  engine::Ref<engine::Button> noTextButton;
  // Replaced by each SetModel, also by an empty action, so an earlier request's callback does not
  // linger.
  H_Action<> noClickCallback;
};
