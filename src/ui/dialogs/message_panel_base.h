#pragma once
#include "engine/core/fields.h"
#include "engine/routine/routine.h"
#include "framework/core/h_action.h"
#include "ui/dialogs/message_box_model.h"
#include "ui/framework/child_panel_base.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

// A panel of the message box that serves one message kind (`Key`): a title, a text and a yes
// button, labelled or text-less. A button answers the request shown once: further clicks
// before the next request are ignored.
class MessagePanelBase : public H_UIFramework::ChildPanelBase {
  ENGINE_OBJECT(MessagePanelBase, H_UIFramework::ChildPanelBase)

  void Fields(engine::FieldVisitor& v) override;
  engine::Routine OnInit(H_UIFramework::ViewBase* parent) override;
  virtual void SetModel(const MessageBoxModel& model);
  void OnYesButtonClick();
  static void RegisterMethods(engine::MethodTable& t);

  int Key = 0;
  bool isShowed = false;
  engine::Ref<engine::Button> yesButton;
  engine::Ref<engine::Text> yesButtonLabel;
  engine::Ref<engine::Button> noTextYseButton;
  engine::Ref<engine::Text> titleText;
  engine::Ref<engine::Text> messageText;
  H_Action<> yesClickCallback;

 protected:
  // Runs the answer's callback, then closes the box; false when the request was answered.
  bool Answer(const H_Action<>& callback, const char* what);

 private:
  bool awaitingAnswer_ = false;  // set by SetModel, cleared by the first answer
};

class MessagePanelError : public MessagePanelBase {
  ENGINE_OBJECT(MessagePanelError, MessagePanelBase)
};

class MessagePanelInfo : public MessagePanelBase {
  ENGINE_OBJECT(MessagePanelInfo, MessagePanelBase)
};

class MessagePanelProclamation : public MessagePanelBase {
  ENGINE_OBJECT(MessagePanelProclamation, MessagePanelBase)
};
